/*
 * Sets up the crash handler with the report file, the program's title line and a side task. After
 * a crash, that side task writes a copy of the open deck's statistics under the statistics file's
 * name plus ".crash". It returns the line that the report records.
 */
#include "shell/CrashReport.h"

#include "deck/DeckSession.h"
#include "deck/DeckTypes.h"
#include "deck/PairHistory.h"
#include "deck/ProductInfo.h"
#include "platform/CrashHandler.h"
#include "platform/WinPath.h"
#include "shell/StartupFolders.h"

void InstallCrashReport()
{
    platform::CrashReportSettings settings;
    settings.reportFile = platform::winpath::join(ProgramDataFolderPath(), u"bugreport.txt");
    // The title, a space and the version suffix, as UTF-8.
    settings.program = (ProductTitle + u' ' + ProgramVersionSuffix).toUtf8();
    settings.sideWork = SaveStatisticsAfterCrash;
    platform::installCrashHandler(std::move(settings));
}

QString CrashStatisticsFile(const QString& statsFile)
{
    // For example, "C:\Decks\French.QZD" becomes "C:\Decks\French.QZD.crash".
    return statsFile + QStringLiteral(".crash");
}

QByteArray SaveStatisticsAfterCrash()
{
    const TDeckSession& deck = Deck();
    // While a deck loads or is let go its arrays are being filled or freed.
    const bool whole = (deck.DeckOpen || deck.ClosingDeck) && !deck.LoadingDeck && deck.PairCount > 0
        && deck.PairStatus.size() > std::size_t(deck.PairCount) && !deck.StatsFile.isEmpty();
    // Test decks never get a crash copy.
    if (!whole || deck.CompiledKind == ckTest)
        return QByteArrayLiteral("No deck's statistics were open to save.");
    const QString file = CrashStatisticsFile(deck.StatsFile);
    if (!WriteStatisticsCopy(file))
        return "The open deck's statistics could not be saved to " + file.toUtf8() + '.';
    return "The open deck's statistics were saved to " + file.toUtf8() + '.';
}
