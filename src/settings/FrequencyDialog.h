#pragma once

#include "settings/SettingsDialogs.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QVBoxLayout;

// What the priority-list, range and history dialogs share: boxes of whole
// numbers, each shown from its setting and taken back in order by OK, which
// then checks the settings and stays open while they are not valid.
class TFrequencyDialog : public QDialog {
    Q_OBJECT
public:
    // Fills the boxes from the settings; the window takes the main window's font.
    void FormShow();
    // OK: the dialog closes with mrOk only when every box holds a whole number
    // and the settings then check out.
    void AnyOptionOKClick();
    void HelpBtnClick();

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    TFrequencyDialog(QWidget* mainWindow, QWidget* parent, const QString& caption, const char* name, int helpContext);

    // A box of the dialog, for the dialog to place: what it is for (named
    // when it does not hold a whole number) and the setting it shows and sets.
    QLineEdit* NewNumberBox(const char* name, const QString& what, int* setting);
    // The buttons row goes below what the dialog has added to Body.
    void FinishLayout();

    // What the dialog shows and takes besides its boxes.
    virtual void ShowOthers() { }
    virtual void TakeOthers() { }
    // Names the dialog as the caller of the settings check; the default leaves the caller as it is.
    virtual void NameCaller() { }

    QVBoxLayout* Body = nullptr;

private:
    struct TSettingBox {
        QLineEdit* box;
        QString what;
        int* setting;
    };
    std::vector<TSettingBox> m_boxes;
    QWidget* m_mainWindow;
    int m_helpContext;
};
