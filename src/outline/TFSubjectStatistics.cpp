#include "outline/TFSubject.h"

#include "deck/CompiledArchive.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/PairHistory.h"
#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "shell/DeckFileNames.h"
#include "shell/WaitCursor.h"

#include <QLockFile>
#include <QScopeGuard>

#include <array>
#include <optional>

// The outline's statistics command: a deck that is not open is loaded for the
// statistics window with every name and flag settled from its own files, as
// opening it would settle them, and let go again. Only what the learner
// cleared in the window is written back, to that deck's own statistics file.

namespace winpath = platform::winpath;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

void TellIDError(const QString& text)
{
    platform::showMessage(QStringLiteral("Student ID Error"), text, MsgButtons::OK, MsgIcon::Warning);
}

// The kind by the last letter of the extension; nothing for a file that is no deck.
std::optional<int> KindByLastLetter(const QString& path)
{
    switch (path.isEmpty() ? u'\0' : path.back().toLower().unicode()) {
    case u's':
    case u'u': return ckSource;
    case u't': return ckTest;
    case u'z': return ckStudy;
    default: return std::nullopt;
    }
}

// The statistics file of a multi-user deck by the Student ID: the student's
// own when there is one, else the deck's after asking. False: the learner
// gave up.
bool ChooseStudentStatistics(TDeckSession& deck)
{
    deck.StudentID.clear();
    deck.StatsFile = deck.DataFile;
    if (ProgramSettings().MultiUser != 1)
        return true;
    const TStudentFileNaming naming{
        deck.SourceFile, deck.DeckDataFile, Globals().SharedFolder, ProgramSettings().StoreLocal == 1, deck.ReadOnlyDeck};
    for (;;) {
        const std::optional<QString> answer = platform::prompt().input(
            {QStringLiteral("Student ID"), QStringLiteral("Please Enter Your 4-Character Student ID"), QString()});
        const QString id = answer.value_or(QString()).toUpper();
        QString studentFile;
        if (!id.isEmpty()) {
            if (id.size() != 4) {
                TellIDError(QStringLiteral("Please enter a Student ID that is EXACTLY four characters long"));
                continue;
            }
            // The ID becomes part of a file name: nothing that could lead elsewhere.
            if (!IsStudentIDUsable(id)) {
                TellIDError(StudentIDCharactersMessage);
                continue;
            }
            studentFile = winpath::resolveExisting(StudentStatsFileName(naming, id));
        }
        if (!studentFile.isEmpty()) {
            deck.StudentID = id;
            deck.StatsFile = deck.DataFile = studentFile;
            return true;
        }
        return platform::showMessage(QStringLiteral("Invalid ID Entered"),
                   QStringLiteral("No statistics file for this Student ID exists for this study file. Do you wish to view the "
                                  "statistics in the non-student-specific statistics file?"),
                   MsgButtons::YesNo, MsgIcon::Question)
            == MsgAnswer::Yes;
    }
}

// Every name and flag the load reads, settled for this deck; false when it is no deck.
bool SettleDeckForStatistics(const QString& deckFile)
{
    const std::optional<int> kind = KindByLastLetter(deckFile);
    if (!kind)
        return false;
    TDeckSession& deck = Deck();
    deck.SourceFile = deckFile;
    deck.DeckFolder = winpath::folderOf(deckFile);
    deck.CompiledKind = *kind;
    deck.DeckDataFile = ExistingOrAsNamed(DeckDataFileName(deckFile));
    deck.DataFile = deck.DeckDataFile;
    deck.ReadOnlyDeck = HasReadOnlyAttribute(deckFile) || !IsDirWritable(deck.DeckFolder);
    deck.TestDataMissing = false;
    deck.ReturningFromEditor = false;
    deck.OpenForEditing = false;
    deck.LoadResult = lrLoaded;
    return true;
}

using TCounters = std::array<std::vector<int>, 4>;

TCounters Counters(const TDeckSession& deck)
{
    return {deck.CorrectToday, deck.IncorrectToday, deck.CorrectSLC, deck.IncorrectSLC};
}

void LetDeckGo()
{
    TDeckSession& deck = Deck();
    FreeQZSFile();
    ClearDeckDocuments();
    deck.PairCount = 0;
    if (deck.CompiledKind != ckSource && ProgramSettings().AllowMulti == 0)
        DeleteTree(UnpackFolder());
}

} // namespace

void TFSubject::ShowDeckStatistics(const QString& deckFile)
{
    if (!SettleDeckForStatistics(deckFile))
        return;
    TDeckSession& deck = Deck();
    if (!ChooseStudentStatistics(deck))
        return;
    // A test's load puts its own values in place of these program settings.
    const auto keepProgramSettings
        = qScopeGuard([multiUser = ProgramSettings().MultiUser, storeLocal = ProgramSettings().StoreLocal] {
              ProgramSettings().MultiUser = multiUser;
              ProgramSettings().StoreLocal = storeLocal;
          });
    // Another copy studying the deck would write its statistics over ours.
    QLockFile lock(DeckLockFileName(Globals().AppDataFolder, deck.DeckDataFile));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
        platform::showMessage(QStringLiteral("Deck In Use"),
            deckFile + QStringLiteral(" is open in another copy of Quorvane. Close it there to see its statistics here."),
            MsgButtons::OK, MsgIcon::Warning);
        return;
    }
    if (deck.ReadOnlyDeck)
        ForceDirs(winpath::join(Globals().SharedFolder, u"QVStats"));

    bool loaded = false;
    {
        const WaitCursor wait;
        loaded = LoadQZSFile();
    }
    if (loaded) {
        const TCounters before = Counters(deck);
        platform::prompt().dialog({QStringLiteral("TFStats"), {}});
        // Each write reports its own failure. A test keeps no statistics of
        // the learner's, and its settings in memory are the test's own.
        if (deck.LoadResult == lrLoaded && deck.CompiledKind != ckTest && Counters(deck) != before && WriteSetUp(false, false))
            SaveQZSFile(deck.IsRichSource);
    }
    LetDeckGo();
}
