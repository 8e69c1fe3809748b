#include "shell/CommandLine.h"

#include "deck/Globals.h"
#include "platform/WinPath.h"

#include <QFileInfo>

void ReadSwitches(const QStringList& arguments)
{
    TGlobals& g = Globals();
    const struct {
        const char* name;
        bool TGlobals::*flag;
    } switches[] = {
        {"/D", &TGlobals::DebugSwitch},
        {"/H", &TGlobals::NoHistorySwitch},
        {"/N", &TGlobals::NoRetrySwitch},
        {"/P", &TGlobals::PseudoSwitch},
        {"/G", &TGlobals::NoPasteCheckSwitch},
    };
    for (const auto& s : switches)
        g.*s.flag = arguments.contains(QLatin1String(s.name), Qt::CaseInsensitive);
}

QStringList DeckArguments(const QStringList& arguments)
{
    // Compared exactly, unlike the switches themselves: "/d" counts as a name here.
    const QStringList notDecks{QStringLiteral("/D"), QStringLiteral("/H"), QStringLiteral("/N"), QStringLiteral("/P")};
    QStringList decks;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.isEmpty() || notDecks.contains(argument))
            continue;
        if (QFileInfo(platform::winpath::resolveExisting(argument)).isFile())
            decks.append(argument);
    }
    return decks;
}
