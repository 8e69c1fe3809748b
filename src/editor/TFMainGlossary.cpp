#include "shell/TFMain.h"

#include "deck/DeckSetUp.h"
#include "editor/TFEditor.h"

#include <QAction>
#include <QCoreApplication>

// The main window's glossary commands. Each toggle acts by what its caption
// offers, not by the setting: the glossary window may have changed the setting
// since, and the next click then still does what the item says.

namespace {

const QString HideGlossary = QStringLiteral("Hide &Glossary Buttons in Editor && F.I.B. Panel");
const QString ShowGlossary = QStringLiteral("Show &Glossary Buttons in Editor && F.I.B. Panel");
const QString UseNormalPaste = QStringLiteral("Use Normal Paste Formatting for G&lossary Buttons");
const QString UsePasteSpecial = QStringLiteral("Use PasteSpecial Formatting for G&lossary Buttons");

} // namespace

void TFMain::WireGlossaryCommands()
{
    Wire(VndShowGlossary, &TFMain::MrwShowGlossaryClick);
    Wire(VndUsePasteSpecial, &TFMain::MrwUsePasteSpecialClick);
    Wire(PasteSpecial1, &TFMain::PasteSpecial1Click);
}

void TFMain::SetGlossaryCommandCaptions()
{
    const TDeckSetUp& s = SetUp();
    VndShowGlossary->setText(s.ShowGlossary == 1 ? HideGlossary : ShowGlossary);
    VndUsePasteSpecial->setText(s.UsePasteSpecial == 1 ? UseNormalPaste : UsePasteSpecial);
}

void TFMain::MrwShowGlossaryClick()
{
    const bool show = VndShowGlossary->text().contains(QStringLiteral("Show"));
    VndShowGlossary->setText(show ? HideGlossary : ShowGlossary);
    SetUp().ShowGlossary = show ? 1 : 0;
    QCoreApplication::processEvents();
}

void TFMain::MrwUsePasteSpecialClick()
{
    const bool pasteSpecial = VndUsePasteSpecial->text().contains(QStringLiteral("PasteSpecial"));
    VndUsePasteSpecial->setText(pasteSpecial ? UseNormalPaste : UsePasteSpecial);
    SetUp().UsePasteSpecial = pasteSpecial ? 1 : 0;
    QCoreApplication::processEvents();
}

void TFMain::PasteSpecial1Click()
{
    // The editor's boxes take the clipboard's text; without an editor nothing happens.
    if (FEditor)
        FEditor->PasteSpecial1Click();
}
