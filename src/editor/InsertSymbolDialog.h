#pragma once

#include <QDialog>

class QComboBox;
class QTableWidget;

// Chooses a character that the keyboard may not offer: a grid of the
// characters of one block at a time.
class InsertSymbolDialog : public QDialog {
    Q_OBJECT
public:
    explicit InsertSymbolDialog(QWidget* parent);

    // The character chosen; empty when none is.
    QString chosen() const;

    QComboBox* Blocks = nullptr;
    QTableWidget* Grid = nullptr;

private:
    void ShowBlock(int index);
};
