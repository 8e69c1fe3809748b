#pragma once

#include <QGroupBox>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFMain;
namespace platform {
class QtPrompt;
}

// What the settings dialogs share: their button rows, their radio groups,
// the checking of numbers typed into their boxes and their help.

// The OK, Cancel and Help row most dialogs end with; OK is the default button.
struct TDialogButtons {
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
};
TDialogButtons AddDialogButtons(QBoxLayout& layout, QDialog& dialog, const QString& okCaption = QStringLiteral("OK"),
    const QString& cancelCaption = QStringLiteral("Cancel"));

// A titled group of radio buttons of which one is chosen, known by its index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, const char* name, QWidget* parent);
    // -1 when none is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;

signals:
    // The user chose an item (not sent when the program chooses one).
    void itemClicked(int index);

private:
    QButtonGroup* m_group;
};

// A whole number as a user types it: blanks around it are allowed, a sign
// too; nothing for anything else or a number too large for a setting.
std::optional<int> WholeNumber(const QString& text);

// A box whose text must be a whole number, and what the box is for in the
// message that says it is not.
struct TNumberBox {
    QLineEdit* box;
    QString what;
};
// True when every box holds a whole number. Otherwise the first that does not
// is named in a message, gets the focus with its text selected, and false.
bool AllWholeNumbers(std::initializer_list<TNumberBox> boxes);
// The number a box holds, for a box AllWholeNumbers has passed.
int NumberIn(const QLineEdit* box);

// Tool tips of the window and its controls show only while the deck's
// "EnableTips" is 1, as it is when they are about to show.
void ShowToolTipsWhileTipsEnabled(QWidget& window);

// Opens the help page of a context.
void OpenHelp(int context);

// The settings dialogs, each shown for one use through the prompt by its
// name ("TFList", "TFRange", "TFHistory", "TFLeitner", "TFCatSel",
// "TFBatchFont", "TFOptionsDlg", "ColorDialog", "FontDialog").
void RegisterSettingsDialogs(platform::QtPrompt& prompt, TFMain* mainWindow);
