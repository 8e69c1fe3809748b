#include "shell/TFMain.h"

#include "deck/DeckSession.h"
#include "deck/FileUtils.h"
#include "deck/PairSearch.h"
#include "deck/ProductInfo.h"
#include "editor/EditorSpellCheck.h"
#include "editor/TFEditor.h"
#include "editor/TFFind.h"
#include "editor/TFFindPair.h"
#include "platform/Prompt.h"
#include "platform/gui/QtPrompt.h"
#include "platform/gui/SpellingDialogs.h"
#include "richview/SpellingService.h"
#include "study/TFQuestion.h"

#include <QDesktopServices>
#include <QUrl>

// The main window's commands of spelling and find: the Search menu, the
// spell checker's items of the edition menu, and the find window.

namespace {

// Where the Hunspell dictionaries of this system's distribution are listed.
const QString DictionaryDownloadPage = QStringLiteral("https://packages.debian.org/stable/hunspell-dictionary");

} // namespace

void TFMain::WireSpellFindCommands()
{
    Wire(SerFindPair, [this] { GoToPairClick(SerFindPair); });
    Wire(SerFindNextPair, [this] { GoToPairClick(SerFindNextPair); });
    Wire(VndConfigureSpellChecker, &TFMain::MrwConfigureSpellCheckerClick);
    Wire(VndDownloadDictionaries, &TFMain::MrwDownloadDictionariesClick);
    Wire(VndSpellCheckCurrentDeck, &TFMain::MrwSpellCheckCurrentDeckClick);
    Wire(SerOpenEditorSearch, &TFMain::SerOpenEditorSearchClick);
}

void TFMain::CreateFindWindow()
{
    FFind = new TFFind(this);
    if (FQuestion) {
        FQuestion->FindStringInRange = [](int from, int to, const QString& text) {
            return FindPairInRange(from, to, true, text, FindOptionsFromSettings());
        };
    }
    // Real dialogs only where the prompt in use shows real dialogs.
    if (auto* qtPrompt = dynamic_cast<platform::QtPrompt*>(&platform::prompt())) {
        RegisterFindDialogs(*qtPrompt, *FFind);
        platform::RegisterSpellingDialogs(
            *qtPrompt, [](const QString& word) { return richview::Spelling().Speller().meanings(word); });
    }
}

void TFMain::MrwConfigureSpellCheckerClick()
{
    // The spell checker belongs to the editor, which is made first.
    if (!FEditor)
        SetupEditor();
    richview::Spelling().Configure();
}

void TFMain::MrwSpellCheckCurrentDeckClick()
{
    if (!EditorForDeck())
        return;
    TEditorSpellCheck& check = FEditor->SpellCheck();
    // A refused store leaves the editor on its pair, busy, with the corrections.
    if (check.CheckDeck() == TEditorSpellCheck::TDeckResult::StoreRefused || !Deck().DeckOpen)
        return;
    if (check.PairsShown > 0)
        ShowQuestionWindow();
    EditorBusy = false;
}

void TFMain::SerOpenEditorSearchClick()
{
    // The editor opens at pair 1 as for editing the file, with the find window.
    EditFileInQVClick();
    if (FEditor && FEditor->isVisible())
        FEditor->BBFindClick();
}

void TFMain::MrwDownloadDictionariesClick()
{
    if (!IsInternetConnected()) {
        platform::showMessage(ApplicationTitle, QStringLiteral("You must be connected to the Internet to use this function."));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(DictionaryDownloadPage))) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Quorvane cannot automatically access your web browser.  To add dictionaries, visit ")
                + DictionaryDownloadPage + QStringLiteral(" or install a hunspell dictionary package of your system."));
    }
}
