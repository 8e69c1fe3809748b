/*
 * Tests the startup check that decides whether a new copy of the program may run beside others,
 * and the local-socket channel that copies use to talk to each other. FirstStartStep is checked as
 * a plain table. SingleInstanceCheck is driven against FakeOtherCopy, which replays scripted
 * replies and records each request, while ScriptedPrompt expects each message box. The platform
 * tests use real sockets for InstanceServer, askInstance and runningInstances. ProgramCopies
 * starts the real program as child processes with redirected home and XDG folders, so their
 * sockets and locks stay inside the test environment. RunningCopy checks the answering side,
 * AnswerOtherCopy, on an in-process main window.
 */
#include "ShellTestEnvironment.h"

#include "deck/ProductInfo.h"
#include "platform/IniFile.h"
#include "platform/gui/LocalInstance.h"
#include "shell/DeckFileNames.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "shell/TFMain.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;

// The table checks FirstStartStep as a pure function of what was found, the AllowMulti count and
// whether a deck was given.
TEST(SingleInstance, FirstStep)
{
    struct Case {
        TOtherCopy other;
        int allowMulti;
        bool withDeck;
        TStartStep step;
    };
    // Read from the rows: with no copy found the start goes on. With AllowMulti 1 the user is
    // asked whether to run another. Otherwise a studying copy is asked to close when a deck was
    // given, and the start is refused without one. A copy found not studying gives RefuseEditMode
    // with or without a deck. The last row shows that AllowMulti 2 follows the same path as 0, not
    // as 1.
    const Case cases[] = {
        {{false, false}, 0, false, TStartStep::Start},
        {{false, false}, 1, true, TStartStep::Start},
        {{true, false}, 1, false, TStartStep::AskRunAnother},
        {{true, true}, 1, true, TStartStep::AskRunAnother},
        {{true, true}, 0, true, TStartStep::CloseOther},
        {{true, true}, 0, false, TStartStep::Refuse},
        {{true, false}, 0, true, TStartStep::RefuseEditMode},
        {{true, false}, 0, false, TStartStep::RefuseEditMode},
        {{true, true}, 2, true, TStartStep::CloseOther},
    };
    // The streamed fields label a failing row, since the rows have no names of their own.
    for (const Case& c : cases)
        EXPECT_EQ(FirstStartStep(c.other, c.allowMulti, c.withDeck), c.step)
            << c.other.found << c.other.studying << " AllowMulti " << c.allowMulti << " deck " << c.withDeck;
}

// The closing message of every refused start; it is expected whenever a row's goesOn is false.
const QString AlreadyRunning
    = QStringLiteral("If a copy of Quorvane Vindale is already running and you are intentionally trying to start "
                     "a second copy you must first turn on the Allow Multiple Program Instances option in "
                     "Options|Misc/Audio.");

// Each row gets a fresh environment and ini file. The row checks SingleInstanceCheck's result, the
// requests sent in order, and the IAmFirst value written back.
TEST(SingleInstance, TheCheckTalksToTheOtherCopyAndTheUser)
{
    struct Case {
        const char* what;
        // std::nullopt stands for an ask that gets no reply at all.
        std::vector<std::optional<QByteArray>> replies; // what the other copy answers, in turn
        const char* allowMulti;
        bool withDeck;
        std::optional<MsgAnswer> runAnother; // the answer to "Run Another Copy Of Vindale?"
        bool editMode; // "Cannot switch ..." is shown
        bool goesOn;
        // The requests expected, in the order the check sends them.
        std::vector<QByteArray> asked;
        // The IAmFirst value expected in the ini afterwards: "1" only when no other copy was
        // found.
        const char* iAmFirst;
    };
    using namespace instance;
    // Trace of "studying, the other refuses": Status gets Studying, and with AllowMulti 0 and a
    // deck Close is sent. Refused makes the check ask Status again, and Studying then leads to
    // Activate, so the start is refused. In "goes away without a word" the Close and the second
    // Status both get nothing, and the start goes on. The text "yes" is read as AllowMulti 0, so
    // an idle copy gives the edit-mode refusal.
    const Case cases[] = {
        {"no other copy", {}, "0", true, {}, false, true, {}, "1"},
        {"several allowed, Yes", {Idle}, "1", false, MsgAnswer::Yes, false, true, {Status}, "0"},
        {"several allowed, No", {Idle, Done}, "1", false, MsgAnswer::No, false, false, {Status, Activate}, "0"},
        {"studying, started with a deck, the other closes", {Studying, Closed}, "0", true, {}, false, true, {Status, Close}, "0"},
        {"studying, the other refuses", {Studying, Refused, Studying, Done}, "0", true, {}, false, false,
            {Status, Close, Status, Activate}, "0"},
        {"studying, the other goes away without a word", {Studying, std::nullopt, std::nullopt}, "0", true, {}, false, true,
            {Status, Close, Status}, "0"},
        {"studying, no deck given", {Studying, Done}, "0", false, {}, false, false, {Status, Activate}, "0"},
        {"not studying, started with a deck", {Idle, Done}, "0", true, {}, true, false, {Status, Activate}, "0"},
        {"garbage AllowMulti counts as 0", {Idle, Done}, "yes", false, {}, true, false, {Status, Activate}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShellTestEnvironment env;
        const QString deck = env.writeFile(QStringLiteral("French.qzs"), "");
        const QString ini
            = env.writeFile(QStringLiteral("quorvane.ini"), QByteArray("[QUORVANE]\r\nAllowMulti=") + c.allowMulti + "\r\n");
        FakeOtherCopy other;
        // The fake lists a running copy only when the row scripts replies, so "no other copy"
        // finds none.
        if (!c.replies.empty())
            other.running = QStringList{QStringLiteral("other")};
        other.replies.assign(c.replies.begin(), c.replies.end());
        ScriptedPrompt prompt;
        // The messages are queued in the order the check shows them: the run-another question,
        // then the edit-mode notice, then the refusal.
        if (c.runAnother)
            prompt.expectMessage(QStringLiteral("Run Another Copy Of Vindale?"), *c.runAnother,
                QStringLiteral("Quorvane Vindale Is Already Running. Do You Wish To Start Another Copy Of The Program? "
                               "IF YES, NEVER OPEN THE SAME STUDY DECK IN MORE THAN ONE COPY OF THE PROGRAM. IT COULD "
                               "CAUSE LOSS OF DATA IN YOUR STUDY FILE."));
        if (c.editMode)
            prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
                QStringLiteral("Cannot switch to a new study deck when the current study deck is in the Edit or Compile mode."));
        if (!c.goesOn)
            prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, AlreadyRunning);
        QStringList arguments{QStringLiteral("quorvane")};
        // With a deck, the arguments carry "/H" before the deck path.
        if (c.withDeck)
            arguments << QStringLiteral("/H") << deck;
        EXPECT_EQ(SingleInstanceCheck(arguments, ini, other), c.goesOn);
        EXPECT_EQ(other.asked, c.asked);
        // IAmFirst is read back from the same ini the check was given.
        EXPECT_EQ(platform::readProfileString(ini, u"QUORVANE", u"IAmFirst", QString()), QLatin1String(c.iAmFirst));
        // The close waits for the other copy's learner as long as that copy is there.
        for (size_t i = 0; i < other.asked.size(); ++i)
            EXPECT_EQ(other.waits[i] < 0, other.asked[i] == Close);
    }
}

// A fresh UUID as the key gives each test its own socket name, so tests and parallel runs never
// meet on one name.
QString UniqueServerName()
{
    return platform::instanceServerName(QUuid::createUuid().toString());
}

TEST(LocalInstance, ARequestGetsTheRunningCopysReply)
{
    const QString name = UniqueServerName();
    std::vector<QByteArray> requests;
    // The handler records each request and answers Studying only to Status; anything else gets
    // "?".
    platform::InstanceServer server([&](const QByteArray& request) {
        requests.push_back(request);
        return request == instance::Status ? instance::Studying : QByteArray("?");
    });
    ASSERT_TRUE(server.listen(name));
    // The two asks pass different waits, 3000 and -1, and both get their reply.
    EXPECT_EQ(platform::askInstance(name, instance::Status, 3000), instance::Studying);
    EXPECT_EQ(platform::askInstance(name, "anything else", -1), QByteArray("?"));
    EXPECT_EQ(requests, (std::vector<QByteArray>{instance::Status, "anything else"}));

    // A second copy cannot take the name while the first answers on it.
    platform::InstanceServer second([](const QByteArray&) { return QByteArray(); });
    EXPECT_FALSE(second.listen(name));
}

TEST(LocalInstance, NobodyAnswersWhenNoCopyRuns)
{
    // No server listens on a freshly made name, so askInstance yields an empty optional rather
    // than a reply.
    EXPECT_FALSE(platform::askInstance(UniqueServerName(), instance::Status, 500).has_value());
}

// A server has already listened on this name and been closed. A new InstanceServer must still be
// able to listen on it and answer.
TEST(LocalInstance, ASocketLeftByAnEndedCopyIsTakenOver)
{
    const QString name = UniqueServerName();
    {
        // A copy that ended without removing its socket leaves the name taken.
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(crashed.listen(name));
        crashed.close();
    }
    platform::InstanceServer server([](const QByteArray&) { return instance::Idle; });
    EXPECT_TRUE(server.listen(name));
    EXPECT_EQ(platform::askInstance(name, instance::Status, 3000), instance::Idle);
}

// The server name is derived only from the key: equal keys give equal names, different keys give
// different names.
TEST(LocalInstance, NamesArePerKey)
{
    EXPECT_EQ(
        platform::instanceServerName(QStringLiteral("/home/ann/x")), platform::instanceServerName(QStringLiteral("/home/ann/x")));
    EXPECT_NE(
        platform::instanceServerName(QStringLiteral("/home/ann/x")), platform::instanceServerName(QStringLiteral("/home/bob/x")));
}

// Two copies are found. Replies are used in order: Status gets Idle from the first copy, then
// Studying from the second, then Close gets Closed from the second. askedCopies shows which copy
// got each request. With no AllowMulti setting and a deck given, the studying copy is closed and
// the start goes on.
TEST(SingleInstance, EveryRunningCopyIsAskedAndAStudyingOneIsClosed)
{
    ShellTestEnvironment env;
    const QString deck = env.writeFile(QStringLiteral("French.qzs"), "");
    FakeOtherCopy others;
    others.running = QStringList{QStringLiteral("idle"), QStringLiteral("studying")};
    others.replies = {instance::Idle, instance::Studying, instance::Closed};
    ScriptedPrompt prompt;
    env.writeSettings({});
    EXPECT_TRUE(SingleInstanceCheck({QStringLiteral("quorvane"), deck}, env.iniFile(), others));
    EXPECT_EQ(others.asked, (std::vector<QByteArray>{instance::Status, instance::Status, instance::Close}));
    EXPECT_EQ(others.askedCopies, (QStringList{QStringLiteral("idle"), QStringLiteral("studying"), QStringLiteral("studying")}));
    EXPECT_EQ(platform::readProfileString(env.iniFile(), u"QUORVANE", u"IAmFirst", QString()), QStringLiteral("0"));
}

TEST(LocalInstance, EveryCopysSocketIsFoundAndOnesLeftBehindAreRemoved)
{
    ShellTestEnvironment env;
    // instanceFolder is called twice to show it returns the same folder each time, and the folder
    // gives group and others no read or write.
    const QString folder = platform::instanceFolder(env.appData());
    EXPECT_EQ(platform::instanceFolder(env.appData()), folder);
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
        QFileDevice::Permissions());
    const auto answer = [](const QByteArray&) { return instance::Idle; };
    // Sockets 1 to 3 have servers behind them; 3 plays this copy's own socket, which
    // runningInstances is told to leave out.
    platform::InstanceServer first(answer), second(answer), own(answer);
    ASSERT_TRUE(first.listen(folder + QStringLiteral("/1")));
    ASSERT_TRUE(second.listen(folder + QStringLiteral("/2")));
    ASSERT_TRUE(own.listen(folder + QStringLiteral("/3")));
    // A socket whose copy ended without removing it.
    const QString left = folder + QStringLiteral("/4");
    // A raw bind creates the socket file; closing the descriptor without unlinking leaves the file
    // with nobody listening.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy is bounded by the size of sun_path and always ends the path with a terminator.
    qstrncpy(address.sun_path, QFile::encodeName(left).constData(), sizeof address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    // An ordinary file is put into the folder, so the sweep is shown to remove only dead sockets.
    env.writeFile(QStringLiteral("start.lock"), "");
    QFile::copy(env.path(QStringLiteral("start.lock")), folder + QStringLiteral("/start.lock"));

    // The result lists only live sockets other than the own one, and removes the dead socket file
    // as it goes.
    EXPECT_EQ(platform::runningInstances(folder, folder + QStringLiteral("/3")),
        (QStringList{folder + QStringLiteral("/1"), folder + QStringLiteral("/2")}));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/start.lock")));
}

// Copies of the real program, started with the test's folders as theirs.
class ProgramCopies : public ::testing::Test {
protected:
    // Each fixture's settings come after EnableStartupTips=0, so no started copy opens the tips
    // dialog.
    explicit ProgramCopies(const QStringList& settings = {})
    {
        env.writeSettings(QStringList{QStringLiteral("EnableStartupTips=0")} + settings);
    }
    // Copies still running are killed and waited for, so no process outlives the test while
    // holding a socket or a deck lock.
    ~ProgramCopies() override
    {
        for (const auto& copy : copies) {
            copy->kill();
            copy->waitForFinished();
        }
    }
    // HOME and the XDG data and config folders point into the test environment, so the copy reads
    // the test's settings. The runtime folder is this process's own, so both sides find the same
    // sockets. The offscreen platform needs no display.
    QProcess& start(const QStringList& arguments)
    {
        QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        system.insert(QStringLiteral("HOME"), env.path(QStringLiteral("home")));
        system.insert(QStringLiteral("XDG_DATA_HOME"), env.path(QStringLiteral("CommonAppData")));
        system.insert(QStringLiteral("XDG_CONFIG_HOME"), env.path(QStringLiteral("config")));
        system.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
        system.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Each QProcess is held by unique_ptr, so the returned reference stays valid when the
        // vector grows.
        auto& copy = copies.emplace_back(std::make_unique<QProcess>());
        copy->setProcessEnvironment(system);
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QStringLiteral(QV_PROGRAM), arguments);
        EXPECT_TRUE(copy->waitForStarted());
        return *copy;
    }
    // The copies answering on their sockets now.
    QStringList running() const { return platform::runningInstances(folder, QString()); }
    // Waits for the condition to hold, for ten seconds at most.
    static bool waitFor(const std::function<bool()>& holds)
    {
        // Polls every 20 ms and gives up after 10,000 ms, returning false.
        const QDeadlineTimer deadline(10'000);
        while (!holds()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    // A kill gives the copy no chance to clean up, so its socket and locks stay behind as a
    // crashed copy would leave them.
    static void end(QProcess& copy)
    {
        copy.kill();
        copy.waitForFinished();
    }

    ShellTestEnvironment env;
    // Declared after env and so built after it, so ProgramDataFolderPath is worked out inside the
    // test environment.
    const QString folder = platform::instanceFolder(ProgramDataFolderPath());
    std::vector<std::unique_ptr<QProcess>> copies;
};

// Within ten seconds exactly one copy must be listed, and it must answer Status with Idle within
// 1000 ms, while it is stuck on its message.
TEST_F(ProgramCopies, ACopyAnswersWhileItsFirstMessageWaitsForTheUser)
{
    // The deck is gone: the copy's first message waits for a click that never comes.
    start({env.path(QStringLiteral("gone.qzs"))});
    EXPECT_TRUE(waitFor([&] {
        const QStringList found = running();
        return found.size() == 1 && platform::askInstance(found.constFirst(), instance::Status, 1000) == instance::Idle;
    }));
}

class SeveralCopiesAllowed : public ProgramCopies {
protected:
    // AllowMulti=1 lets each started copy ask to run beside the others instead of being refused.
    SeveralCopiesAllowed()
        : ProgramCopies({QStringLiteral("AllowMulti=1")})
    {
    }
};

TEST_F(SeveralCopiesAllowed, EveryCopyIsFoundAndTheOthersRemainWhenOneEnds)
{
    // The first copy must be listed before the second starts, so the count of two below is reached
    // only when both answer.
    QProcess& first = start({});
    ASSERT_TRUE(waitFor([&] { return running().size() == 1; }));
    // The second copy asks whether to run beside the first, and is found meanwhile.
    start({});
    ASSERT_TRUE(waitFor([&] { return running().size() == 2; }));
    end(first);
    ASSERT_TRUE(waitFor([&] { return running().size() == 1; }));

    // A third copy still finds one running, so it is not the first.
    TSocketLink link(folder, QString());
    link.FindCopies();
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Run Another Copy Of Vindale?"), MsgAnswer::Yes);
    EXPECT_TRUE(SingleInstanceCheck({QStringLiteral("quorvane")}, env.iniFile(), link));
    EXPECT_EQ(platform::readProfileString(env.iniFile(), u"QUORVANE", u"IAmFirst", QString()), QStringLiteral("0"));
}

TEST_F(SeveralCopiesAllowed, TwoCopiesNeverHaveTheSameDeckOpen)
{
    // plainDeck(3) makes a readable deck. Its data file sits beside it with the .qzd extension and
    // is written by the copy that opens it.
    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), ShellTestEnvironment::plainDeck(3));
    const QString data = env.path(QStringLiteral("Decks/French.qzd"));
    QProcess& other = start({deck});
    // The probe holds the deck lock as another copy would. Failing to take it at once means
    // someone else holds it; on success it is given back, so the probe never blocks the program.
    const auto otherHasIt = [&] {
        QLockFile probe(DeckLockFileName(env.appData(), data));
        if (!probe.tryLock(0))
            return true;
        probe.unlock();
        return false;
    };
    ASSERT_TRUE(waitFor(otherHasIt));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(data); }));

    ScriptedPrompt prompt;
    TFMain main({QStringLiteral("quorvane")});
    main.ShowMain();
    // The data bytes are taken before the refused open, so the check shows nothing was written.
    const QByteArray before = env.readFile(data);
    prompt.expectMessage(QStringLiteral("Deck In Use"), MsgAnswer::OK,
        deck
            + QStringLiteral(" is open in another copy of Quorvane. Close it there first: two copies saving the same deck "
                             "would lose each other's work."));
    main.OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
    EXPECT_FALSE(main.SessionOpen());
    EXPECT_EQ(env.readFile(data), before);

    // The lock of a copy that ended without letting go is taken over.
    end(other);
    // The lock left by the killed copy is taken over, the deck opens, and exiting gives the lock
    // back.
    main.OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
    EXPECT_TRUE(main.SessionOpen());
    main.FileExitQA->trigger();
    EXPECT_FALSE(otherHasIt());
}

class RunningCopy : public ::testing::Test {
protected:
    // The settings are written before TFMain is built, so the window reads them. Members are
    // destroyed in reverse order, so main goes before prompt and env.
    RunningCopy()
    {
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

// With no study window shown the copy is Idle. A visible widget named FQuestion or FAnswer makes
// it Studying, since the status follows the shown windows' object names.
TEST_F(RunningCopy, TellsWhetherItStudies)
{
    EXPECT_EQ(main->AnswerOtherCopy(instance::Status), instance::Idle);
    QWidget question;
    question.setObjectName(QStringLiteral("FQuestion"));
    question.show();
    EXPECT_EQ(main->AnswerOtherCopy(instance::Status), instance::Studying);
    question.hide();
    QWidget answer;
    answer.setObjectName(QStringLiteral("FAnswer"));
    answer.show();
    EXPECT_EQ(main->AnswerOtherCopy(instance::Status), instance::Studying);
}

// Activate answers Done and brings a minimized window back to view.
TEST_F(RunningCopy, ComesForward)
{
    main->showMinimized();
    EXPECT_EQ(main->AnswerOtherCopy(instance::Activate), instance::Done);
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(main->isVisible());
}

// DeckChanged is set by hand to stand for unsaved edits.
TEST_F(RunningCopy, RefusesToCloseWithUnsavedEditsAndLosesNothing)
{
    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), env.plainDeck(3));
    main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
    ASSERT_TRUE(Deck().DeckOpen);
    Deck().DeckChanged = true;
    const QByteArray settings = env.settings();
    const QByteArray data = env.readFile(env.path(QStringLiteral("Decks/French.qzd")));
    // The learner is asked as the close-deck command asks, and keeps the deck.
    prompt.expectMessage(ApplicationTitle, platform::MsgAnswer::Cancel, QStringLiteral("Some unsaved edits"));
    // Cancelling the unsaved-edits question refuses the close. Nothing is written: the settings
    // and the deck data keep their exact bytes.
    EXPECT_EQ(main->AnswerOtherCopy(instance::Close), instance::Refused);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(Deck().DeckChanged);
    EXPECT_EQ(env.settings(), settings);
    EXPECT_EQ(env.readFile(env.path(QStringLiteral("Decks/French.qzd"))), data);

    // Saving the edits lets the copy go.
    prompt.expectMessage(ApplicationTitle, platform::MsgAnswer::Yes, QStringLiteral("Some unsaved edits"));
    // Answering Yes saves, then closes: the window hides and the session ends.
    EXPECT_EQ(main->AnswerOtherCopy(instance::Close), instance::Closed);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->SessionOpen());
}

TEST_F(RunningCopy, RefusesWhileADeckLoads)
{
    // Each busy flag is set alone and reset before the next, so each one is shown to refuse the
    // close by itself.
    Deck().LoadingDeck = true;
    EXPECT_EQ(main->AnswerOtherCopy(instance::Close), instance::Refused);
    Deck().LoadingDeck = false;
    main->EditorBusy = true;
    EXPECT_EQ(main->AnswerOtherCopy(instance::Close), instance::Refused);
    EXPECT_TRUE(main->isVisible());
}

TEST_F(RunningCopy, ClosesThroughItsOwnClosePath)
{
    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), env.plainDeck(3));
    main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
    ASSERT_TRUE(Deck().DeckOpen);
    // The test clock moves 60,000 ms, so the saved deck records 60 study seconds for the day.
    env.clock.advanceMs(60'000);
    EXPECT_EQ(main->AnswerOtherCopy(instance::Close), instance::Closed);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->SessionOpen());
    // The deck was saved by the close-deck command, the window's settings as the close box does.
    EXPECT_TRUE(env.readFile(env.path(QStringLiteral("Decks/French.qzd"))).contains("DayStudySeconds0=   60\r\n"));
    EXPECT_TRUE(env.settings().contains("WarningDlgEnable=1111111111"));
    EXPECT_TRUE(env.settings().contains("WFontSize=   8"));
}

TEST_F(RunningCopy, AnswersOverTheSocket)
{
    const QString name = UniqueServerName();
    // The handler passes each request to AnswerOtherCopy. The server is local to the test body, so
    // it ends before the fixture's window.
    platform::InstanceServer server([this](const QByteArray& request) { return main->AnswerOtherCopy(request); });
    ASSERT_TRUE(server.listen(name));
    EXPECT_EQ(platform::askInstance(name, instance::Status, 3000), instance::Idle);
    EXPECT_EQ(platform::askInstance(name, instance::Activate, 3000), instance::Done);
}

} // namespace
