#include "deck/CheersAndJeers.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/Random.h"
#include "platform/Prompt.h"
#include "platform/SoundOutput.h"
#include "platform/WinPath.h"

namespace winpath = platform::winpath;

namespace {

const QString CheerPattern = QStringLiteral("CJC*.*");
const QString JeerPattern = QStringLiteral("CJJ*.*");

QStringList soundFiles(const QString& folder, const QString& pattern)
{
    QStringList files = winpath::findMatching(folder, pattern);
    if (files.size() > MaxCheersOrJeers)
        files.erase(files.begin() + MaxCheersOrJeers, files.end());
    return files;
}

QString cheersFolder()
{
    const TDeckSetUp& s = SetUp();
    const QString chosen = s.UseCJDIR == 1 ? winpath::toLocal(s.CJDIR) : winpath::folderOf(Deck().SourceFile);
    if (!soundFiles(chosen, CheerPattern).isEmpty() && !soundFiles(chosen, JeerPattern).isEmpty())
        return chosen;
    return winpath::join(Globals().MyFilesFolder, QStringLiteral("Cheers"));
}

// Only a kind that is switched on is switched off with a message: a deck with
// cheers alone is not told about the jeers it never asked for.
void switchOffWhenMissing(const QStringList& files, int& enabled, const QString& text)
{
    if (!files.isEmpty() || enabled != 1)
        return;
    platform::showMessage(QStringLiteral("Cheers and Jeers"), text, platform::MsgButtons::OK, platform::MsgIcon::Information);
    enabled = 0;
}

// The (k + 1)-th unplayed entry of a list, marked played.
QString takeUnplayed(const QStringList& list, bool* used, int k)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (used[i])
            continue;
        if (k-- == 0) {
            used[i] = true;
            return list[i];
        }
    }
    return {};
}

void playWhenDue(TCandJObj& object, int& counter, int rate, QStringView kind)
{
    // A rate of 0 has never played a sound, and a deck may rely on it.
    if (rate < 1)
        return;
    // A rate lowered in the options below the running count makes the sound
    // due now: counted on past the rate, it would never come again.
    if (counter < rate) {
        ++counter;
        return;
    }
    counter = 1;
    const QString file = object.Pick(kind);
    if (!file.isEmpty())
        platform::soundOutput().playSound(file);
}

} // namespace

TCandJObj::TCandJObj()
{
    TDeckSetUp& s = SetUp();
    CheerCounter = RandomBelow(s.CRate - 1, 1) + 1;
    JeerCounter = RandomBelow(s.JRate - 1, 0) + 1;
    const QString folder = cheersFolder();
    CheerList = soundFiles(folder, CheerPattern);
    JeerList = soundFiles(folder, JeerPattern);
    ResetCheers();
    ResetJeers();
    switchOffWhenMissing(CheerList, s.EnableC,
        QStringLiteral("This file does not have at least one Cheer available.  The Enable Cheers option will be deselected."));
    switchOffWhenMissing(JeerList, s.EnableJ,
        QStringLiteral("This file does not have at least one Jeer available.  The Enable Jeers option will be deselected."));
}

void TCandJObj::ResetCheers()
{
    CheersLeft = int(CheerList.size());
    std::fill(Used.begin(), Used.begin() + MaxCheersOrJeers, false);
}

void TCandJObj::ResetJeers()
{
    JeersLeft = int(JeerList.size());
    std::fill(Used.begin() + MaxCheersOrJeers, Used.end(), false);
}

QString TCandJObj::Pick(QStringView kind)
{
    const bool cheer = kind == u"Cheer";
    int& left = cheer ? CheersLeft : JeersLeft;
    if (left <= 0)
        return {};
    const QString file
        = takeUnplayed(cheer ? CheerList : JeerList, Used.data() + (cheer ? 0 : MaxCheersOrJeers), RandomBelow(left, 1));
    if (--left == 0) {
        if (cheer)
            ResetCheers();
        else
            ResetJeers();
    }
    return file;
}

std::unique_ptr<TCandJObj>& CheersAndJeers()
{
    static std::unique_ptr<TCandJObj> object;
    return object;
}

void CreateCheersAndJeers()
{
    CheersAndJeers() = std::make_unique<TCandJObj>();
}

void FreeCheersAndJeers()
{
    CheersAndJeers().reset();
}

void CheerIfDue()
{
    TCandJObj* object = CheersAndJeers().get();
    if (object)
        playWhenDue(*object, object->CheerCounter, SetUp().CRate, u"Cheer");
}

void JeerIfDue()
{
    TCandJObj* object = CheersAndJeers().get();
    if (object)
        playWhenDue(*object, object->JeerCounter, SetUp().JRate, u"Jeer");
}
