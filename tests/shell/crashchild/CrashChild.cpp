// A program that crashes on purpose, for the crash report's tests. It is run
// as: qv_crash_child ROOT HOW, where ROOT is the test's temporary root (every
// special folder lies beneath it) and HOW says what goes wrong.

#include "deck/DeckSession.h"
#include "deck/Globals.h"
#include "platform/CrashHandler.h"
#include "platform/SpecialFolders.h"
#include "shell/CrashReport.h"

#include <QCoreApplication>
#include <QDir>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace {

// Named so that the test finds it in the report's stack.
[[gnu::noinline]] void CrashOnPurpose(int* where)
{
    *static_cast<volatile int*>(where) = 42;
}

// A deck of three pairs whose statistics the report saves.
void OpenDeckInMemory(const QString& root)
{
    TDeckSession& deck = Deck();
    deck.PairCount = 3;
    deck.PairArraySize = deck.PairCount + PairArrayReserve;
    AllocatePairArrays(deck);
    for (int n = 1; n <= 3; ++n) {
        deck.CorrectSLC[std::size_t(n)] = n * 10;
        deck.LeitnerBox[std::size_t(n)] = n;
        deck.PairID[std::size_t(n)] = 12345670 + n;
    }
    deck.StatsFile = QDir(root).filePath(QStringLiteral("French.qzd"));
    deck.DeckOpen = true;
    Globals().Today = 20260314;
}

} // namespace

int main(int argc, char* argv[])
{
    // No core file is left behind by a crash on purpose.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString root = args[1];
    const QString how = args[2];
    platform::setSpecialFolderRoot(root);
    QDir().mkpath(QDir(root).filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120")));
    InstallCrashReport();
    if (how == u"deck" || how == u"deck-thread")
        OpenDeckInMemory(root);
    if (how == u"side-hangs" || how == u"side-crashes") {
        platform::CrashReportSettings settings;
        settings.reportFile = QDir(root).filePath(QStringLiteral("bugreport.txt"));
        settings.program = "Crash child";
        settings.sideWorkSeconds = 1;
        settings.sideWork = how == u"side-hangs" ? std::function<QByteArray()>([]() -> QByteArray {
            for (;;)
                pause();
        })
                                                 : std::function<QByteArray()>([]() -> QByteArray {
                                                       CrashOnPurpose(nullptr);
                                                       return {};
                                                   });
        platform::installCrashHandler(settings);
    }
    if (how == u"exception")
        throw std::runtime_error("the deck table lost a row");
    if (how == u"deck-thread") {
        std::thread worker([] { CrashOnPurpose(nullptr); });
        worker.join();
    }
    if (how == u"abort")
        std::abort();
    if (how == u"sent")
        kill(getpid(), SIGSEGV);
    CrashOnPurpose(nullptr);
    return 0;
}
