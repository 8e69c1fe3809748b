/*
 * Serves the question window: it loads the pair's picture, fills the multiple-choice options from
 * the automatic pool, runs the media player for the pair's sound or video and for hint media, sets
 * the glossary buttons' captions and fonts, and builds the pop-up menus. The player's state shows
 * only through its Play, Stop and Previous buttons, which SetPlayerButtons sets together. Each
 * player action leaves its own combination of those buttons enabled. Most pop-up commands forward
 * to actions of the main window. m_popupTargets records each such pair so that PopupMenu1Popup can
 * disable an item whose target the main window reports as not built.
 */
#include "shell/TFQuestion.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/MediaFiles.h"
#include "deck/MultipleChoice.h"
#include "deck/SelectionPools.h"
#include "platform/WinPath.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/QtStyles.h"
#include "shell/GlossaryPanel.h"
#include "shell/StudyState.h"
#include "shell/TFMain.h"
#include "shell/WaitCursor.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QToolButton>

// The question window's pictures, sound, glossary buttons and pop-up menu.

namespace winpath = platform::winpath;

QImage TFQuestion::LoadPairPicture(const QString& file)
{
    // The file name is recorded even when reading fails; the caller gets a null image in that
    // case.
    m_pictureFile = file;
    QImageReader reader(winpath::toLocal(file));
    // Auto-transform applies the orientation stored in the image's metadata.
    reader.setAutoTransform(true);
    return reader.read();
}

void TFQuestion::PickAutoChoices()
{
    TDeckSession& deck = Deck();
    TDeckDocuments& docs = DeckDocuments();
    TCurrentPair& pair = docs.CurrentPair;
    TAutoMCPool& pool = AutoMCPool();
    const bool questions = AutoMCOffersQuestions();
    // Option slot 0 always holds the right answer: the working question cell or the answer cell,
    // depending on what the pool offers.
    pair.OptionCells[0] = docs.WorkCells[questions ? 0 : 1];
    // A pool larger than 6 entries is handled by PickAutoMCChoices, which returns the option
    // count.
    if (pool.AutoMCPoolSize > 6) {
        deck.ChoiceCount = PickAutoMCChoices();
        return;
    }
    // A small pool is offered whole, less the entries that read as the right answer.
    const QString right = pair.OptionCells[0]->plainText();
    const std::vector<rvf::TRVTableCellData*>& offered = questions ? pool.AutoMCQuestionCells : pool.AutoMCAnswerCells;
    // filled starts at 1 because slot 0 is taken. For example, a pool of 4 with one entry whose
    // text matches the right answer gives 3 distractors and a ChoiceCount of 4. Pool entries are
    // numbered from 1, so offered must reach index AutoMCPoolSize.
    int filled = 1;
    pool.AutoMCCandidates.clear();
    for (int entry = 1; entry <= pool.AutoMCPoolSize && filled < 6; ++entry) {
        rvf::TRVTableCellData* cell = offered[size_t(entry)];
        // Null cells, and cells whose plain text equals the right answer, are skipped so the right
        // answer is not offered twice. AutoMCCandidates keeps the pool numbers of the entries
        // used, in slot order.
        if (!cell || cell->plainText() == right)
            continue;
        pair.OptionCells[size_t(filled++)] = cell;
        pool.AutoMCCandidates.push_back(entry);
    }
    deck.ChoiceCount = filled;
}

void TFQuestion::OpenPairMedia()
{
    const TDeckSetUp& s = SetUp();
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    // All buttons are disabled first, so every early return below leaves the player unusable.
    SetPlayerButtons(false, false, false);
    if (s.QAMode == qmFastTimed)
        return;
    QString file;
    if (!pair.MediaFile.isEmpty()) {
        // A pair with its own media file takes that file through ValidateFile; otherwise the
        // question's WAV is used, with an MP3 of the same name as the fallback.
        file = ValidateFile(QStringLiteral("MM"));
    } else {
        const QString wav = Study().QuestionWAVFile;
        file = winpath::resolveExisting(wav);
        if (file.isEmpty())
            file = winpath::resolveExisting(wav.chopped(4) + QStringLiteral(".mp3"));
    }
    if (file.isEmpty())
        return;
    bool opened = false;
    {
        // The wait cursor lasts only while the file opens and is gone before any error message
        // appears.
        const WaitCursor wait;
        opened = m_player->open(file);
    }
    if (!opened) {
        ShowCantOpenFile(file);
        return;
    }
    // ScrollBox1 is shown when there is video, but it is not hidden here when there is none.
    Video->setVisible(m_player->hasVideo());
    if (m_player->hasVideo())
        ScrollBox1->setVisible(true);
    // With AutoPlayAudio at 1, playback starts at once and only Stop is enabled; otherwise only
    // Play is enabled.
    if (s.AutoPlayAudio == 1) {
        SetPlayerButtons(false, true, false);
        m_player->play();
    } else {
        SetPlayerButtons(true, false, false);
    }
}

void TFQuestion::ClosePairMedia()
{
    m_player->close();
    Video->setVisible(false);
    SetPlayerButtons(false, false, false);
}

void TFQuestion::SetPlayerButtons(bool play, bool stop, bool previous)
{
    MP1Play->setEnabled(play);
    MP1Stop->setEnabled(stop);
    MP1Previous->setEnabled(previous);
}

void TFQuestion::MP1Click(TPlayerButton button)
{
    switch (button) {
    case TPlayerButton::Play:
        m_player->play();
        SetPlayerButtons(false, true, false);
        break;
    case TPlayerButton::Stop:
        // Stop pauses rather than stops, so Play resumes from the same point; Previous becomes
        // available to rewind.
        m_player->pause();
        SetPlayerButtons(true, false, true);
        break;
    case TPlayerButton::Previous:
        // Previous rewinds to the start without playing.
        m_player->setPosition(0);
        SetPlayerButtons(true, false, false);
        break;
    }
}

void TFQuestion::MP1Notify()
{
    // When the player notifies, the buttons take the same state they take after Stop.
    SetPlayerButtons(true, false, true);
    MP1->update();
}

bool TFQuestion::PlayHintMedia(const QString& file)
{
    // The pair's own sound comes back afterwards, ready to play again.
    const QString before = m_player->fileName();
    // playToEnd runs only if the open succeeds.
    const bool played = m_player->open(file) && m_player->playToEnd();
    m_player->close();
    // The pair's media is reopened only if there was one and the deck is still open; in that case
    // only Play is enabled. The return value reports the hint alone.
    if (!before.isEmpty() && DeckStillOpen() && m_player->open(before))
        SetPlayerButtons(true, false, false);
    return played;
}

QString TFQuestion::GlossaryButtonFace(int entry) const
{
    // UseFirstCharacter 0, or a missing entry, gives the last digit of the entry: entry 10 shows
    // "0". A value of 1 shows the first character, and any other nonzero value shows the first
    // two.
    const int firstCharacter = SetUp().UseFirstCharacter;
    const rvf::TRVTableCellData* cell = GlossaryEntry ? GlossaryEntry(SetUp().UseGlossarySet, entry) : nullptr;
    if (firstCharacter == 0 || !cell)
        return QString::number(entry % 10);
    return cell->plainText().left(firstCharacter == 1 ? 1 : 2);
}

QFont TFQuestion::GlossaryButtonFont(int entry) const
{
    const TDeckSetUp& s = SetUp();
    const rvf::StyleSheet& deckSheet = *DeckDocuments().RVStyleQ;
    // A style number out of range gives a default QFont.
    const auto fontOf = [](const rvf::StyleSheet& sheet, int styleNo) {
        return styleNo >= 0 && size_t(styleNo) < sheet.TextStyles.size()
            ? richview::charFormatOf(sheet.TextStyles[size_t(styleNo)]).font()
            : QFont();
    };
    if (s.UseFirstCharacter == 0)
        return fontOf(deckSheet, 0);
    // With paste-special, entries above 10 use deck style 2 and the rest use style 1.
    if (s.UsePasteSpecial == 1)
        return fontOf(deckSheet, entry > 10 ? 2 : 1);
    const rvf::TRVTableCellData* cell = GlossaryEntry ? GlossaryEntry(s.UseGlossarySet, entry) : nullptr;
    if (!cell)
        return fontOf(deckSheet, 0);
    // The first text item's style is looked up in the cell's own style sheet; a cell with no text
    // item uses style 0 of that sheet.
    for (const rvf::TCustomRVItemInfo& item : *cell)
        if (item.isText())
            return fontOf(cell->styleSheet(), item.StyleNo);
    return fontOf(cell->styleSheet(), 0);
}

void TFQuestion::SEAChange(int set)
{
    // The set is stored in the set-up before the buttons are rebuilt, because
    // SetupFIBGlossaryButtons reads it from there.
    SetUp().UseGlossarySet = set;
    SetupFIBGlossaryButtons();
}

void TFQuestion::CreatePopupMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto forward = [this](const QString& caption, QAction* target) {
        QAction* item = PopupMenu1->addAction(caption);
        // The menu item triggers the main window's action, so that action's own handlers run.
        connect(item, &QAction::triggered, target, &QAction::trigger);
        m_popupTargets.insert(item, target);
        return item;
    };
    RealOptions = forward(QStringLiteral("&Options"), m_main->QAModes1);
    PopupMenu1->addSeparator();
    EditCurrentPair1 = forward(QStringLiteral("&Edit Current Q&&A Pair"), m_main->EditCurrentPair);
    CopyCurrentPair1 = forward(QStringLiteral("&Copy Current Q&&A Pair"), m_main->CopyCurrentQAPair1);
    DeleteCurrentPair1 = forward(QStringLiteral("&Delete Current Q&&A Pair"), m_main->DeleteCurrentPair);
    GoToPreviousPair1 = PopupMenu1->addAction(QStringLiteral("Go To Pre&vious Pair"));
    // The go-to commands are handled by this window and are not forwarded, so they are not in
    // m_popupTargets and are never disabled by the built check.
    connect(GoToPreviousPair1, &QAction::triggered, this, [this] { GoToPair1Click(TGoTo::Previous); });
    GoToPair1 = PopupMenu1->addAction(QStringLiteral("&Go To Pair..."));
    connect(GoToPair1, &QAction::triggered, this, [this] { GoToPair1Click(TGoTo::Number); });
    PopupMenu1->addSeparator();
    InsertPair1 = forward(QStringLiteral("&Insert New Q&&A Pair After This One"), m_main->InsertNewPair);
    InsertNewQAPairAtEndOfDeck1 = forward(QStringLiteral("I&nsert New Q&&A Pair At End Of Deck"), m_main->AddPairAtEnd);
    PopupMenu1->addSeparator();
    FileStatistics1 = forward(QStringLiteral("&File Statistics..."), m_main->FileStatistics);
    PairStatistics1 = PopupMenu1->addAction(QStringLiteral("&Pair Statistics..."));
    connect(PairStatistics1, &QAction::triggered, this, &TFQuestion::PairStatistics1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFQuestion::PopupMenu1Popup);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    connect(PopupMenu3->addAction(QStringLiteral("Reset Status Bar Statistics")), &QAction::triggered, this,
        &TFQuestion::ResetStatusBarStatistics1Click);
}

void TFQuestion::PopupMenu1Popup()
{
    // The items are recomputed each time the menu is about to appear, from the current preview
    // flag and deck kind.
    const bool preview = Study().EditorPreview;
    const bool studyFile = Deck().CompiledKind == ckStudy;
    for (QAction* item : {RealOptions, CopyCurrentPair1, GoToPair1, FileStatistics1})
        item->setEnabled(!preview);
    // The editing commands are disabled in preview mode and also for a deck compiled as ckStudy.
    for (QAction* item : {EditCurrentPair1, DeleteCurrentPair1, InsertPair1, InsertNewQAPairAtEndOfDeck1})
        item->setEnabled(!preview && !studyFile);
    // A command whose work is not there yet stays unavailable here too.
    for (auto it = m_popupTargets.cbegin(); it != m_popupTargets.cend(); ++it)
        if (!m_main->ItemBuilt(it.value()))
            it.key()->setEnabled(false);
}
