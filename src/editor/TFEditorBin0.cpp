/*
 * Runs a modal dialog that offers four ways to store new pairs and will not close until one radio
 * button is checked. Every close path goes through done(), which asks FormCloseQuery; that call
 * saves the checked index in Globals().NewPairBoxChoice. The registered handler builds the dialog
 * on the stack, runs it and returns the same index as the dialog result.
 */
#include "editor/TFEditorBin0.h"

#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFEditorBin0::TFEditorBin0(QWidget* parent)
    : QDialog(parent)
    , RGEditorBin0(new QGroupBox(this))
    , BitBtn1(new QPushButton(tr("OK"), this))
{
    setWindowTitle(tr("Handling of Newly-created Pairs"));
    // The position of each text is the index that is stored: 0 and 1 ask again for each pair, 2
    // and 3 hold for the rest of the session. There must be exactly one text for each entry of
    // Items, because the loop indexes texts by Items.size().
    const char* texts[] = {
        "Ask me for each pair - store this one in the pool (Box 0)",
        "Ask me for each pair - store this one in Box 1",
        "Store the remaining pairs for this session in the pool (Box 0)",
        "Store the remaining pairs for this session in Box 1",
    };
    auto* items = new QVBoxLayout(RGEditorBin0);
    for (size_t i = 0; i < Items.size(); ++i) {
        Items[i] = new QRadioButton(tr(texts[i]), RGEditorBin0);
        items->addWidget(Items[i]);
    }
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RGEditorBin0);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TFEditorBin0::FormShow()
{
    if (const QWidget* main = parentWidget())
        setFont(main->window()->font());
}

int TFEditorBin0::ItemIndex() const
{
    for (size_t i = 0; i < Items.size(); ++i) {
        if (Items[i]->isChecked())
            return int(i);
    }
    // No button is checked after construction, so the result is -1 until the user picks one.
    return -1;
}

bool TFEditorBin0::FormCloseQuery()
{
    const int chosen = ItemIndex();
    if (chosen < 0)
        return false;
    // The choice is saved only when the close is allowed.
    Globals().NewPairBoxChoice = chosen;
    return true;
}

// OK, Escape and the close box all end here.
void TFEditorBin0::done(int result)
{
    // When nothing is checked the base done() is not called, so the dialog stays open.
    if (FormCloseQuery())
        QDialog::done(result);
}

void RegisterEditorBin0Dialog(platform::QtPrompt& prompt, QWidget& mainWindow)
{
    prompt.registerDialog(EditorBin0DialogName, [&mainWindow](const platform::DialogRequest&, QWidget* parent) {
        // The dialog is parented to the main window so it takes that window's font. The request's
        // parent is used only to run it, and ItemIndex is read before the stack object is
        // destroyed.
        TFEditorBin0 dialog(&mainWindow);
        dialog.FormShow();
        platform::ExecDialog(dialog, parent);
        return platform::DialogResult{dialog.ItemIndex(), {}};
    });
}
