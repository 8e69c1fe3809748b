#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
class QTableWidget;

// The pair filter of the print commands: categories moved between an
// included and an excluded list, and pair types switched on and off in a
// grid. One instance lives for one print command; closing it, in any way,
// leaves its choices in PrintState().Filter.
class TFFilterP : public QDialog {
    Q_OBJECT
public:
    explicit TFFilterP(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    void FormShow();
    // Takes the choices shown into the filter.
    void FormCloseQuery();
    void BBExcludeCatsClick();
    void BBIncludeCatsClick();
    void BBIncludeTypesClick();
    void BBExcludeTypesClick();
    // Toggles the status of the row (1-21).
    void SGTypeScreenClick(int row);
    void BBCloseClick();

    QListWidget* LBInclude;
    QListWidget* LBExclude;
    QPushButton* BBExcludeCats;
    QPushButton* BBIncludeCats;
    QTableWidget* SGTypeScreen;
    QPushButton* BBIncludeTypes;
    QPushButton* BBExcludeTypes;
    QPushButton* BBClose;

protected:
    void done(int result) override;

private:
    void SetAllTypes(bool included);
    void SetStatus(int row, bool included);
    bool Included(int row) const;

    QWidget* m_mainWindow;
    // The deck whose categories the lists hold.
    QString m_listedDeck;
};
