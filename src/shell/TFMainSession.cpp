#include "shell/TFMain.h"

#include "deck/CheersAndJeers.h"
#include "deck/CompiledArchive.h"
#include "deck/DataFiles.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileSnapshot.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/MultipleChoice.h"
#include "deck/PairHistory.h"
#include "deck/Picker.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/SaveJournal.h"
#include "deck/SelectionPools.h"
#include "deck/UsedFile.h"
#include "deck/Warnings.h"
#include "deck/WriteFailures.h"
#include "editor/EditorState.h"
#include "editor/TFEditor.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"
#include "shell/CommandLine.h"
#include "shell/DeckFileNames.h"
#include "shell/WaitCursor.h"
#include "study/AnswerSeam.h"
#include "study/StudyState.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"
#include "study/TFWarn2Min.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

// The deck session: opening a deck (InitQZSFile), starting or resuming study
// (RunQZSFile) and the one close-deck command (FileExitQAClick, the item
// FileExitQA). Every open command sets SourceFile and NewlyOpened and calls
// InitQZSFile; every close goes through FileExitQAClick.

namespace winpath = platform::winpath;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

QString Quoted(const QString& word)
{
    return u'"' + word + u'"';
}

void Tell(const QString& caption, const QString& text, MsgIcon icon)
{
    platform::showMessage(caption, text, MsgButtons::OK, icon);
}

bool AskYes(const QString& caption, const QString& text)
{
    return platform::showMessage(caption, text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

// "A was written", "A, B were written": what a save that failed did write.
QString WrittenClause(const QStringList& files)
{
    return files.join(QStringLiteral(", "))
        + (files.size() == 1 ? QStringLiteral(" was written") : QStringLiteral(" were written"));
}

// A flag set while the scope lives.
class FlagScope {
public:
    explicit FlagScope(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The deck kind by the extension, compared without case; nothing for a file
// that is no deck.
std::optional<int> CompiledKindOf(const QString& sourceFile)
{
    const QString extension = winpath::extension(sourceFile).toUpper();
    if (extension == u".QZS" || extension == u".QZU")
        return ckSource;
    if (extension == u".QZT")
        return ckTest;
    if (extension == u".QZZ")
        return ckStudy;
    return std::nullopt;
}

QString StatsFolder()
{
    return winpath::join(Globals().SharedFolder, u"QVStats");
}

// The data file that holds the deck's own settings: beside the deck, or its
// copy in "QVStats" for a read-only deck.
QString OwnDataFile()
{
    const TDeckSession& deck = Deck();
    return deck.ReadOnlyDeck ? winpath::join(StatsFolder(), winpath::fileName(deck.DeckDataFile)) : deck.DeckDataFile;
}

// "NoPriority" reads back as 8 only from a data file that holds no settings yet.
bool HoldsSettings(TDataFiles& files, const QString& dataFile)
{
    bool ok = false;
    const int mode = files.value(dataFile, u"NoPriority").value_or(QStringLiteral("8")).trimmed().toInt(&ok);
    return !ok || mode != 8;
}

// The data files an open may write: the deck's own, the statistics file chosen
// and their copies in "QVStats" for a read-only deck.
QStringList DataFilesOfOpen()
{
    const TDeckSession& deck = Deck();
    QStringList files{deck.DeckDataFile, deck.StatsFile};
    for (const QString& file : {deck.DeckDataFile, deck.StatsFile})
        files.append(winpath::join(StatsFolder(), winpath::fileName(file)));
    // The statistics file is most often the deck's own: read and kept once.
    files.removeDuplicates();
    return files;
}

// What a compiled deck that does not open left in the shared folder goes at
// once, as it would when the deck closes.
void DiscardUnpacked()
{
    if (Deck().CompiledKind != ckSource && ProgramSettings().AllowMulti == 0)
        DeleteTree(UnpackFolder());
}

// What a load that cannot run leaves behind is dropped at once.
void DropLoadedDeck()
{
    DiscardUnpacked();
    FreeQZSFile();
    ClearDeckDocuments();
    Deck().PairCount = 0;
}

} // namespace

void TFMain::InitQZSFile()
{
    TDeckSession& deck = Deck();
    const FlagScope opening(m_opening);
    // An open that ends without a session lets the deck go again.
    const auto unlock = qScopeGuard([this] {
        if (!m_sessionOpen)
            m_deckLock.reset();
    });
    deck.Redisplaying = false;
    deck.NewDataFile = false;
    // Nothing of the last deck's preview, Try Again or test notice carries into this one.
    Study().EditorPreview = false;
    Study().TryAgainPending = false;
    Study().AllAnsweredNoticeShown = false;
    if (!deck.ReturningFromEditor) {
        deck.SessionCorrect = 0;
        deck.SessionWrong = 0;
    }

    if (winpath::folderOf(deck.SourceFile).isEmpty())
        deck.SourceFile = winpath::join(Globals().SharedFolder, deck.SourceFile);
    const QString existing = winpath::resolveExisting(deck.SourceFile);
    if (existing.isEmpty() || !QFileInfo(existing).isFile()) {
        Tell(QStringLiteral("No Source File"),
            deck.SourceFile + QStringLiteral(" no longer exists.  It was probably")
                + QStringLiteral(" deleted since its entry onto the list"),
            MsgIcon::Error);
        return;
    }
    deck.SourceFile = QFileInfo(existing).absoluteFilePath();
    const QString deckFolder = winpath::folderOf(deck.SourceFile);
    deck.DeckFolder = deckFolder;
    // Work files named without a folder land beside the deck.
    QDir::setCurrent(deckFolder);

    const std::optional<int> kind = CompiledKindOf(deck.SourceFile);
    if (!kind) {
        Tell(QStringLiteral("Q&A File Extension Error"),
            deck.SourceFile
                + QStringLiteral(
                    " does not have a .QZS, .QZU, .QZT or .QZZ extension.  All Q&A files must use one of these extensions"),
            MsgIcon::Error);
        return;
    }
    // A deck that may not be read is said to be so before anything else is
    // told about it, and it does not join the recent files.
    if (!CanReadFile(deck.SourceFile)) {
        ShowCantReadFile(deck.SourceFile);
        return;
    }
    deck.LoadResult = lrLoaded;
    deck.ReadOnlyDeck = false;
    deck.CompiledKind = *kind;
    deck.DeckDataFile = ExistingOrAsNamed(DeckDataFileName(deck.SourceFile));
    deck.TestDataMissing = deck.CompiledKind == ckTest && !QFileInfo::exists(deck.DeckDataFile);
    if (!LockDeck())
        return;
    // Before anything reads or copies the deck's statistics.
    if (UndoInterruptedSave(deck.SourceFile) == TInterruptedSave::NotPutBack)
        return;

    if (HasReadOnlyAttribute(deck.SourceFile)) {
        Tell(QStringLiteral("Q&A Read-Only Warning"),
            deck.SourceFile + QStringLiteral(" is a read-only file.  The file will operate properly, but ")
                + QStringLiteral("the Option settings, file statistics, etc. will be stored in the ") + StatsFolder()
                + QStringLiteral(" directory"),
            MsgIcon::Information);
        deck.ReadOnlyDeck = true;
        ForceDirs(StatsFolder());
    }
    const bool folderWritable = IsDirWritable(deckFolder);
    if (!deck.ReturningFromEditor && !ChooseStatisticsFile(deck.ReadOnlyDeck || !folderWritable))
        return;
    if (!folderWritable && !deck.ReadOnlyDeck) {
        deck.ReadOnlyDeck = true;
        Tell(QStringLiteral("Q&A Write-Protected Disk Warning"),
            deck.SourceFile + QStringLiteral(" Is located on a write-protected or read-only disk (perhaps a CDROM).")
                + QStringLiteral(" The file will operate properly, but")
                + QStringLiteral(" the option settings, file statistics, etc. will be stored in the QVSTATS")
                + QStringLiteral(" subdirectory of the local Windows directory"),
            MsgIcon::Information);
    }
    // A deck that does not open leaves its data files as they were.
    TFileSnapshot dataFiles;
    dataFiles.Take(DataFilesOfOpen());
    // From here on a read-only deck reads and writes its statistics in
    // "QVStats" only, so that nothing is ever written beside it.
    if (deck.ReadOnlyDeck)
        RedirectReadOnlyStats();

    bool loaded = false;
    {
        const WaitCursor wait;
        AddUsedFile(deck.SourceFile);
        UpdateUsedFileMenu();
        TDataFiles files;
        WriteFreshSettings(files);
        loaded = LoadQZSFile(files);
    }
    if (!loaded) {
        DiscardUnpacked();
        // The larger pair limit agreed to is what lets the reopen take the deck.
        if (deck.PairLimitRaised)
            dataFiles.Release(deck.DeckDataFile);
        dataFiles.Restore();
        return;
    }
    switch (deck.LoadResult) {
    case lrLoaded: break;
    case lrSetUpError:
        Tell(QStringLiteral("Q&A SetUp Data Error"),
            deck.SourceFile + QStringLiteral(" has invalid or corrupted entries in the data stored in its associated .QZD file.")
                + QStringLiteral("  This file cannot be used in its current state.  NotePad (or the specified text editor) will "
                                 "now be opened with ")
                + deck.DataFile + QStringLiteral(" loaded to allow you to correct the indicated error.  After correcting the")
                + QStringLiteral(" error, reopen the file to continue"),
            MsgIcon::Error);
        OpenHistoryInEditor();
        DropLoadedDeck();
        return;
    case lrNoPairs:
        Tell(QStringLiteral("Data Error"),
            deck.SourceFile + QStringLiteral(" does not appear to contain any Pairs.  ")
                + QStringLiteral("Please check that the data format is correct.  ") + QStringLiteral("See the Help Topic ")
                + Quoted(QStringLiteral("Creating and Editing Q&A Files")) + QStringLiteral(" for additional information"),
            MsgIcon::Warning);
        DropLoadedDeck();
        dataFiles.Restore();
        return;
    default:
        DropLoadedDeck();
        dataFiles.Restore();
        return;
    }

    deck.DeckOpen = true;
    m_sessionOpen = true;
    PaintMainWindow();
    InitMenus();
    Globals().ReseedRandom = 1;
    if (deck.SourceFile.contains(QStringLiteral("QVPUBLISHER DEMO"))) {
        deck.AutoMCActive = 0;
        deck.AutoFIBActive = 0;
    }
    if (!deck.ReturningFromEditor) {
        EditorState().TableViewReload = true;
        ShowIntro();
        if (SetUp().EnableC == 1 || SetUp().EnableJ == 1) {
            FreeCheersAndJeers();
            CreateCheersAndJeers();
        }
    }
    NameOpenDeck();
    if (DeckStillOpen())
        RunQZSFile();
}

void TFMain::NameOpenDeck()
{
    // The window's title is what the task bar shows; the application's
    // display name would reach every dialog's caption too.
    setWindowTitle(winpath::fileName(Deck().SourceFile));
}

bool TFMain::LockDeck()
{
    const TDeckSession& deck = Deck();
    const QString lockFile = DeckLockFileName(Globals().AppDataFolder, deck.DeckDataFile);
    ForceDirs(winpath::folderOf(lockFile));
    auto lock = std::make_unique<QLockFile>(lockFile);
    // Only a lock whose process has ended is taken over, however old it is.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_deckLock = std::move(lock);
        return true;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        Tell(QStringLiteral("Deck In Use"),
            deck.SourceFile
                + QStringLiteral(" is open in another copy of Quorvane. Close it there first: two copies saving the same deck "
                                 "would lose each other's work."),
            MsgIcon::Warning);
        return false;
    }
    // A lock that cannot be made at all (a folder that cannot be written)
    // does not keep the learner from the deck.
    return true;
}

bool TFMain::ChooseStatisticsFile(bool readOnly)
{
    TDeckSession& deck = Deck();
    deck.StudentID.clear();
    // A test keeps its statistics in the test's own data file, whoever takes it.
    if (ProgramSettings().MultiUser != 1 || deck.CompiledKind == ckTest) {
        deck.StatsFile = deck.DataFile = deck.DeckDataFile;
        return true;
    }
    const TStudentFileNaming naming{
        deck.SourceFile, deck.DeckDataFile, Globals().SharedFolder, ProgramSettings().StoreLocal == 1, readOnly};
    for (;;) {
        const std::optional<QString> answer = platform::prompt().input(
            {QStringLiteral("Student ID"), QStringLiteral("Please Enter Your 4-Character Student ID"), QString()});
        const QString id = answer.value_or(QString()).toUpper();
        if (id.isEmpty()) {
            if (!AskYes(QStringLiteral("No ID Entered"),
                    QStringLiteral(
                        "You have not entered a valid Student ID. If you wish to continue, your statistics will be saved in the "
                        "regular .QZD file. Press ")
                        + Quoted(QStringLiteral("Yes")) + QStringLiteral(" to continue, ") + Quoted(QStringLiteral("No"))
                        + QStringLiteral(" to return to the Main menu")))
                return false;
            deck.StatsFile = deck.DataFile = deck.DeckDataFile;
            return true;
        }
        if (id.size() != 4) {
            Tell(QStringLiteral("Student ID Error"),
                QStringLiteral("Please enter a Student ID that is EXACTLY four characters long"), MsgIcon::Warning);
            continue;
        }
        // The ID becomes part of a file name: nothing that could lead elsewhere.
        if (!IsStudentIDUsable(id)) {
            Tell(QStringLiteral("Student ID Error"), StudentIDCharactersMessage, MsgIcon::Warning);
            continue;
        }
        deck.StudentID = id;
        const QString studentFile = StudentStatsFileName(naming, id);
        if (naming.StoreLocal)
            ForceDirs(winpath::folderOf(studentFile));
        deck.StatsFile = ExistingOrAsNamed(studentFile);
        if (QFileInfo::exists(deck.StatsFile)) {
            deck.DataFile = deck.StatsFile;
            return true;
        }
        if (!AskYes(QStringLiteral("New ID Entered"),
                QStringLiteral("No personalized statistics file exists associated with the study file ") + deck.SourceFile
                    + QStringLiteral(" for the Student ID ") + id + QStringLiteral(". Click ") + Quoted(QStringLiteral("Yes"))
                    + QStringLiteral(" if you wish to create a new personalized statistics file under this Student ID or ")
                    + Quoted(QStringLiteral("No")) + QStringLiteral(" if you wish to reenter the Student ID")))
            continue;
        deck.DataFile = deck.StatsFile;
        if (QFileInfo::exists(deck.DeckDataFile)) {
            const bool useCurrent = AskYes(QStringLiteral("Use Current Statistics?"),
                QStringLiteral("A regular (non-MultiUser) statistics file already exists for ") + deck.SourceFile
                    + QStringLiteral(". Click ") + Quoted(QStringLiteral("Yes"))
                    + QStringLiteral(
                        " if you wish to use these statistics in creating the new statistics file under this Student ID or ")
                    + Quoted(QStringLiteral("No")) + QStringLiteral(" if you wish to start with the statistics zeroed out."));
            if (!useCurrent || !QFile::copy(deck.DeckDataFile, deck.StatsFile))
                WriteSetUp(true, false);
            return true;
        }
        TDeckSetUp& s = SetUp();
        s.DayStudySeconds.fill(0);
        s.AllTimeSeconds = 0;
        // A study file's archive may bring initial statistics, which become
        // the student's file only while that is still missing.
        if (deck.CompiledKind == ckStudy)
            return true;
        // A deck that may not be written beside gets its fresh settings in the student's file only.
        if (readOnly || !WriteSetUp(true, true) || !QFile::copy(deck.DeckDataFile, deck.StatsFile))
            WriteSetUp(true, false);
        return true;
    }
}

void TFMain::WriteFreshSettings(TDataFiles& files)
{
    TDeckSession& deck = Deck();
    if (HoldsSettings(files, deck.StatsFile))
        return;
    deck.IntroAudio.clear();
    if (deck.CompiledKind != ckTest)
        SetUp().QOnly = 0;
    if (!winpath::sameName(deck.StatsFile, OwnDataFile())) {
        // A student's file: the deck keeps its own settings file as well.
        if (!deck.ReadOnlyDeck && !QFileInfo::exists(deck.DeckDataFile) && deck.CompiledKind != ckTest)
            WriteSetUp(true, true, files);
        deck.NewDataFile = false;
        return;
    }
    // A study file's archive brings its initial statistics along.
    if (deck.CompiledKind != ckStudy)
        WriteSetUp(true, false, files);
    deck.NewDataFile = deck.CompiledKind == ckSource;
}

void TFMain::RunQZSFile()
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    deck.MissedOnlyPass = false;
    deck.PassExhausted = false;
    Study().EditorPreview = false;
    if (!deck.ReturningFromEditor) {
        deck.FirstPickOfRun = true;
        RestartPopupCount();
    }
    switch (s.QAMode) {
    case qmBrowse: {
        const WaitCursor wait;
        s.QAMode = s.PriorityFromBrowse;
        BuildSelectionPools();
        s.QAMode = qmBrowse;
        const int exitPair = s.ExitBrowseQNumber;
        deck.CurrentPairNo = exitPair >= 1 && exitPair <= deck.PairCount ? exitPair : 1;
        break;
    }
    case qmFastTimed: deck.CurrentPairNo = 1; break;
    default:
        if (!deck.NewlyOpened) {
            deck.CurrentPairNo = std::min(deck.EditorPairNo, deck.PairCount);
        } else if (!deck.ReturningFromEditor) {
            DailyPoolTransfer();
            if (DeckStillOpen())
                PickNextPair();
        }
        break;
    }
    // The picker's dialogs may have ended the session.
    if (!DeckStillOpen())
        return;
    deck.FirstPickOfRun = false;
    if (deck.AutoMCActive == 1)
        BuildAutoMCPool();
    if (!deck.ReturningFromEditor && deck.CurrentPairNo != 0)
        ShowQuestionWindow();
}

void TFMain::DailyPoolTransfer()
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    if (s.QAMode != qmLeitner || deck.UseBin0 != 1 || Globals().Today <= deck.LastDayUsedDate)
        return;
    const int rangeMode = s.RangeMode;
    s.RangeMode = rmEntireFile;
    BuildSelectionPools();
    s.RangeMode = rangeMode;
    if (!DeckStillOpen())
        return;
    const TSelection& pools = Selection();
    int due = 0;
    for (int entry = 1; entry <= pools.MainPool.Count; ++entry)
        due += LeitnerPairDue(pools.MainPool.Items[size_t(entry)]) ? 1 : 0;
    const int inPool = pools.UnlearnedPool.Count;
    if (due >= s.Bin0TotalMax || inPool <= 0)
        return;
    const int moved = MovePoolToBoxOne(std::min({s.Bin0TotalMax - due, s.Bin0Max, inPool}));
    if (moved == 0)
        return;
    const QString n = QString::number(moved);
    if (moved == 1)
        ShowWarning(wpLeitnerTransfer, n + QStringLiteral(" Pair Has Been Transferred To Box 1"),
            n + QStringLiteral(" pair has been transferred from the pool (Leitner Box 0) ")
                + QStringLiteral("to Leitner Box 1 and is now active. "));
    else
        ShowWarning(wpLeitnerTransfer, n + QStringLiteral(" Pairs Have Been Transferred To Box 1"),
            n + QStringLiteral(" pairs have been transferred from the pool (Leitner Box 0) ")
                + QStringLiteral("to Leitner Box 1 and are now active. "));
}

void TFMain::ShowIntro()
{
    const TDeckSession& deck = Deck();
    if (SetUp().NoIntro != 0 || deck.OpenForEditing)
        return;
    const QString intro = winpath::resolveExisting(deck.IntroFile);
    if (!intro.isEmpty())
        platform::prompt().dialog({QStringLiteral("TFIntro"), {{QStringLiteral("IntroFile"), intro}}});
}

int TFMain::CheckForSaveEdits()
{
    // Asked even when the source has gone meanwhile: Yes writes it again, so
    // the edits are never dropped without asking.
    const MsgAnswer answer = platform::showMessage(ApplicationTitle,
        QStringLiteral("Some unsaved edits have been made during this session. Click ") + Quoted(QStringLiteral("Yes"))
            + QStringLiteral(" to save the edits, ") + Quoted(QStringLiteral("No"))
            + QStringLiteral(
                " to exit without saving the edits AND ANY Q&&A STATUS CHANGES SINCE THE LAST FILE SAVE OPERATION, or ")
            + Quoted(QStringLiteral("Cancel")) + QStringLiteral(" to return to the currently-open file"),
        MsgButtons::YesNoCancel, MsgIcon::Warning);
    return answer == MsgAnswer::Yes ? 1 : answer == MsgAnswer::No ? 2 : 3;
}

void TFMain::FileExitQAClick()
{
    TDeckSession& deck = Deck();
    // One close at a time; while a deck opens only the picker, which has
    // already ended the session, may close it.
    if (m_closing || (m_opening && deck.DeckOpen))
        return;
    if (!m_sessionOpen) {
        deck.DeckOpen = false;
        return;
    }
    const FlagScope closing(m_closing);
    // The pair on the editor's screen goes into the deck first, so that the
    // question below covers it. The editor's own row changes store it before
    // they close and show it again after.
    const bool editorShown = FEditor && EditorState().EditorShown && !deck.ReturningFromEditor;
    if (editorShown && !FEditor->StoreForDeckClose()) {
        deck.DeckOpen = true;
        return;
    }
    const int answer = !deck.DeckChanged || deck.ReturningFromEditor ? 1 : CheckForSaveEdits();
    if (answer == 3) {
        // Back to the open deck, also when the picker had already let it go.
        deck.DeckOpen = true;
        return;
    }
    // What the learner keeps is written before anything else of the close
    // runs, with the study windows' places as they are left; until the deck
    // is let go, a crash still saves its statistics.
    deck.ClosingDeck = answer == 1;
    if (answer == 1 && deck.CompiledKind != ckTest) {
        for (TStudyWindow* window : {static_cast<TStudyWindow*>(FQuestion), static_cast<TStudyWindow*>(FAnswer)})
            if (window)
                window->KeepWhereLeft();
        if (!SaveForClose()) {
            // The learner keeps the deck open: nothing of this session is lost.
            deck.ClosingDeck = false;
            deck.DeckOpen = true;
            return;
        }
    }

    for (QAction* item : {FileSaveAs, FileStatistics, FileExitQA, PrintTables, PrintCards})
        SetItemEnabled(item, false);
    for (QMenu* menu : {Search1, Edit1, Options1})
        SetMenuEnabled(menu, false);
    for (QToolButton* button : {SBFileSave, SBEditCurrentPair, SBInsertPair, SBInsertAtEnd, SBCopyCurrentPair, SBReplayIntro})
        SetButtonEnabled(button, false);
    // A click queued before the close finds the deck commands disabled.
    QCoreApplication::processEvents();
    if (editorShown)
        FEditor->CloseWithDeck();
    deck.DeckOpen = false;
    if (FQuestion) {
        FQuestion->HideWindow();
        FQuestion->FormClose();
    }
    if (AnswerWindowSeam().Hide)
        AnswerWindowSeam().Hide();

    if (deck.CompiledKind == ckTest) {
        TDeckSetUp& s = SetUp();
        ProgramSettings().MultiUser = s.SavedMultiUser;
        ProgramSettings().StoreLocal = s.SavedStoreLocal;
        s.ShowGlossary = s.SavedShowGlossary;
    }
    deck.ClosingDeck = false;
    FreeQZSFile();
    m_sessionOpen = false;
    m_deckLock.reset();
    setWindowTitle(ProductTitle);
    InitMenus();
    if (ProgramSettings().AllowMulti == 0)
        DeleteTree(UnpackFolder());
    Timer2->stop();
    if (FWarn2Min)
        FWarn2Min->hide();
    STimer->clear();
    ClearDeckDocuments();
}

bool TFMain::SaveOnClose(QStringList& written)
{
    TDeckSession& deck = Deck();
    deck.FailedWriteFile.clear();
    TDeckSetUp& s = SetUp();
    // Today's study time; a failed save leaves it as it was, so that the next
    // close does not count the session twice.
    const int studiedBefore = s.DayStudySeconds[0];
    const QDateTime now = platform::clock().now();
    if (now.date() > deck.OpenTime.date())
        s.DayStudySeconds[0] = QTime(0, 0).secsTo(now.time()) - deck.IdleSecondsToday;
    else
        s.DayStudySeconds[0] += int(deck.OpenTime.secsTo(now)) - deck.IdleSeconds;
    s.DayStudySeconds[0] = std::max(s.DayStudySeconds[0], 0);
    // The settings and the statistics reach the data file in one write, unless
    // rows have changed: their statistics then wait to go with the source.
    TDataFiles files;
    std::function<void(platform::IniDocument&)> statistics;
    if (deck.PendingPairEdits.empty())
        statistics = [&deck](platform::IniDocument& data) { PutStatistics(deck.IsRichSource, data); };
    const bool saved = WriteSetUp(false, false, files, statistics) && SaveQZSFile(deck.IsRichSource, files);
    written += files.writtenFiles();
    written.removeDuplicates();
    if (!saved)
        s.DayStudySeconds[0] = studiedBefore;
    return saved;
}

bool TFMain::SaveForClose()
{
    // The files the saves that failed wrote all the same, for the messages
    // to say truly what is on disk.
    QStringList written;
    if (SaveOnClose(written))
        return true;
    // The save was reported; the learner decides what becomes of this
    // session, told which file failed and what became of it.
    const TDeckSession& deck = Deck();
    for (;;) {
        const QString failed = deck.FailedWriteFile.isEmpty() ? deck.SourceFile : deck.FailedWriteFile;
        const bool folderGone = !QFileInfo(winpath::folderOf(failed)).isDir();
        platform::MessageRequest choice{QStringLiteral("Save Failed"),
            deck.SourceFile + QStringLiteral(" could not be saved: ") + failed + QStringLiteral(" could not be written. ")
                + WriteFailureOutcome(failed)
                + (written.isEmpty() ? QString() : QStringLiteral(" ") + WrittenClause(written) + QStringLiteral("."))
                + QStringLiteral(" Try again, save its statistics and the deck in another folder, or close it without saving."),
            MsgButtons::OK, MsgIcon::Warning, MsgAnswer::Retry,
            {{MsgAnswer::Retry, QStringLiteral("&Try Again")}, {MsgAnswer::Ignore, QStringLiteral("&Save Elsewhere...")},
                {MsgAnswer::Abort, QStringLiteral("&Close Without Saving...")}, {MsgAnswer::Cancel, QStringLiteral("Cancel")}}};
        switch (platform::prompt().message(choice)) {
        case MsgAnswer::Retry:
            if (SaveOnClose(written))
                return true;
            break;
        case MsgAnswer::Ignore:
            if (SaveElsewhere(written))
                return true;
            break;
        case MsgAnswer::Abort: {
            const QString lost = written.isEmpty()
                ? QStringLiteral("What this session changed is lost")
                : WrittenClause(written) + QStringLiteral("; what else this session changed is lost");
            const QString rest = folderGone ? QStringLiteral(". ") + WriteFailureOutcome(failed)
                : written.isEmpty()         ? QStringLiteral("; the files on disk stay as they were.")
                                            : QStringLiteral(", and the other files on disk stay as they were.");
            if (platform::showMessage(QStringLiteral("Close Without Saving?"),
                    QStringLiteral("Close ") + deck.SourceFile + QStringLiteral(" without saving? ") + lost + rest,
                    MsgButtons::YesNo, MsgIcon::Warning)
                == MsgAnswer::Yes)
                return true;
            break;
        }
        default: return false;
        }
    }
}

bool TFMain::SaveElsewhere(QStringList& written)
{
    platform::FileRequest request;
    request.mode = platform::FileRequest::Mode::Folder;
    request.caption = QStringLiteral("Save Elsewhere");
    request.folder = Globals().MyFilesFolder;
    const std::optional<QString> folder = platform::prompt().file(request);
    if (!folder)
        return false;

    TDeckSession& deck = Deck();
    const auto moved = [&](const QString& file) { return QDir(*folder).filePath(winpath::fileName(file)); };
    QStringList taken;
    for (const QString* file : {&deck.SourceFile, &deck.DataFile, &deck.StatsFile}) {
        if (QFileInfo::exists(moved(*file)) && !taken.contains(moved(*file)))
            taken.append(moved(*file));
    }
    // Another deck's files of the same names are not replaced without asking.
    if (!taken.isEmpty()
        && !AskYes(
            QStringLiteral("Replace Files?"), taken.join(QStringLiteral(", ")) + QStringLiteral(" already exist. Replace them?")))
        return false;
    // The copies start from the files as they are, so that whatever else they
    // hold is kept; the save then brings them up to date.
    QStringList writtenHere;
    for (const QString* file : {&deck.DataFile, &deck.StatsFile, &deck.SourceFile}) {
        QFile old(*file);
        if (QFileInfo(*file).isFile() && old.open(QIODevice::ReadOnly)
            && platform::saveFileAtomically(moved(*file), old.readAll()))
            writtenHere.append(moved(*file));
    }
    // The save writes where the deck's names point, so for its time they point there.
    const std::array<QString*, 4> names{&deck.SourceFile, &deck.DataFile, &deck.StatsFile, &deck.DeckDataFile};
    std::array<QString, 4> before;
    for (size_t i = 0; i < names.size(); ++i) {
        before[i] = *names[i];
        *names[i] = moved(before[i]);
    }
    const bool readOnly = std::exchange(deck.ReadOnlyDeck, false);
    const bool saved = SaveOnClose(writtenHere) && QFileInfo::exists(deck.SourceFile);
    for (size_t i = 0; i < names.size(); ++i)
        *names[i] = before[i];
    deck.ReadOnlyDeck = readOnly;
    if (!saved) {
        written += writtenHere;
        written.removeDuplicates();
        return false;
    }
    Tell(QStringLiteral("Saved Elsewhere"),
        QStringLiteral("The statistics and the deck were saved in ") + *folder + QStringLiteral(". ")
            + (written.isEmpty() ? QStringLiteral("The files they came from stay as they were.")
                                 : WrittenClause(written)
                        + QStringLiteral(" by a save that failed; the other files they came from stay as they were.")),
        MsgIcon::Information);
    return true;
}

void TFMain::OpenCommandLineDecks(const QStringList& arguments)
{
    const QStringList switches{
        QStringLiteral("/D"), QStringLiteral("/H"), QStringLiteral("/N"), QStringLiteral("/P"), QStringLiteral("/G")};
    // Every name is made whole before the first deck opens, since opening a
    // deck makes its folder the current one.
    QStringList decks;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty() || switches.contains(argument, Qt::CaseInsensitive))
            continue;
        // A name that is not there is opened as given, which tells the learner so.
        const QString longName = ExpandLongPathName(argument);
        decks.append(longName.isEmpty() ? QDir::current().absoluteFilePath(winpath::toLocal(argument)) : longName);
    }
    for (const QString& named : std::as_const(decks)) {
        const std::optional<QString> deckFile = TakeBrowserCacheDeck(named);
        if (!deckFile)
            continue;
        if (!CloseDeck())
            return;
        if (QFileInfo(*deckFile).isFile() && CanReadFile(*deckFile)) {
            AddUsedFile(*deckFile);
            UpdateUsedFileMenu();
        }
        OpenDeckFile(*deckFile);
    }
}

void TFMain::SetPickerHooks()
{
    TPickerHooks& hooks = PickerHooks();
    hooks.CloseDeck = [this] {
        SetItemEnabled(FileExitQA, true);
        FileExitQAClick();
    };
    hooks.MenuEnabled = [this](const QString& name) {
        const QMenu* menu = findChild<QMenu*>(name);
        return menu && menu->menuAction()->isEnabled();
    };
    hooks.SetMenuEnabled = [this](const QString& name, bool enabled) {
        if (QMenu* menu = findChild<QMenu*>(name))
            SetMenuEnabled(menu, enabled);
    };
}
