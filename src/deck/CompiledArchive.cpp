#include "deck/CompiledArchive.h"

#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/StringUtils.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "platform/TextLines.h"
#include "platform/WinPath.h"
#include "platform/ZipArchive.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace winpath = platform::winpath;
using platform::MsgIcon;
using platform::ZipReader;
using platform::ZipResult;

namespace {

const QString OptionsSection = QStringLiteral("Test Options");
constexpr qsizetype MessageLength = 1000;
// What must stay free on the unpacking drive besides the archive's content.
constexpr quint64 SpareRoom = 1'000'000;
// How often the progress display hears of the unpacking.
constexpr std::chrono::milliseconds ProgressInterval{50};
// Far more than the settings and the records of the largest deck take.
constexpr qint64 LargestStatisticsFile = 16 * 1024 * 1024;

void tell(const QString& caption, const QString& text, MsgIcon icon)
{
    platform::showMessage(caption, text, platform::MsgButtons::OK, icon);
}

void tellPlain(const QString& text)
{
    tell(ApplicationTitle, text, MsgIcon::None);
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// What one unpacking wrote, removed again unless the unpacking succeeds: a
// test's source and options must not stay readable in the shared folder
// after a refusal.
class UnpackedFiles {
public:
    UnpackedFiles() = default;
    UnpackedFiles(const UnpackedFiles&) = delete;
    UnpackedFiles& operator=(const UnpackedFiles&) = delete;
    ~UnpackedFiles()
    {
        if (m_kept)
            return;
        for (const QString& file : m_files)
            QFile::remove(file);
    }
    void add(const QString& file) { m_files.append(file); }
    void keep() { m_kept = true; }

private:
    QStringList m_files;
    bool m_kept = false;
};

// An item named with a root, a drive or a ".." step would land outside the
// unpacking folder if its folder parts were kept.
bool leadsOutside(const QString& name)
{
    if (name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() >= 2 && name[1] == u':'))
        return true;
    for (const QStringView part : QStringView(name).split(u'/'))
        for (const QStringView piece : part.split(u'\\'))
            if (piece == u"..")
                return true;
    return false;
}

bool itemNamesAreSafe(const ZipReader& archive, const QString& archivePath)
{
    for (const platform::ZipItem& item : archive.items()) {
        if (!leadsOutside(item.name))
            continue;
        tell(QStringLiteral("Cannot Load File"),
            archivePath + QStringLiteral(" holds the item ") + quoted(item.name)
                + QStringLiteral(", whose name leads outside the folder it would be unpacked to. Nothing has been unpacked."),
            MsgIcon::Error);
        return false;
    }
    return true;
}

bool roomFor(const ZipReader& archive, const QString& folder)
{
    quint64 total = 0;
    for (const platform::ZipItem& item : archive.items())
        total = item.size > std::numeric_limits<quint64>::max() - total ? std::numeric_limits<quint64>::max() : total + item.size;
    const qint64 available = QStorageInfo(folder).bytesAvailable();
    return available >= 0 && quint64(available) >= total && quint64(available) - total >= SpareRoom;
}

// The archive's file name with its last character replaced by "S", or by "U"
// when the archive holds no item of the first name; index is -1 when neither is there.
QString innerSourceName(const QString& archivePath, const ZipReader& archive, int& index)
{
    const QString stem = winpath::fileName(archivePath).chopped(1);
    const QString plain = stem + u'S';
    index = archive.find(plain);
    if (index >= 0)
        return plain;
    const QString rich = stem + u'U';
    index = archive.find(rich);
    return rich;
}

// A sibling of the inner source in the unpacking folder: its name with the
// last three characters replaced, in upper case, found without regard to case.
QString innerCompanion(const QString& folder, const QString& inner, const QString& extension)
{
    const QString name = winpath::join(folder, (inner.chopped(3) + extension).toUpper());
    const QString existing = winpath::resolveExisting(name);
    return existing.isEmpty() ? name : existing;
}

void reportUnpackFailure(ZipResult result, const QString& archivePath)
{
    tellPlain(result == ZipResult::WriteFailed ? QStringLiteral("Cannot unpack ") + archivePath
                                               : QStringLiteral("An error occurred opening ") + archivePath);
}

// An item that does not unpack with a password that passes its check and
// unpacks another encrypted item whole is damaged: a wrong password would
// fail both. The smallest other item makes the proof.
bool damagedUnderPassword(ZipReader& archive, int index, const QString& password)
{
    if (!archive.passwordPassesCheck(index, password))
        return false;
    const std::vector<platform::ZipItem>& items = archive.items();
    int witness = -1;
    for (int other = 0; other < int(items.size()); ++other) {
        const platform::ZipItem& item = items[size_t(other)];
        if (other != index && item.encrypted && item.readable && !item.folder
            && (witness < 0 || item.size < items[size_t(witness)].size))
            witness = other;
    }
    QByteArray bytes;
    return witness >= 0 && archive.read(witness, password, bytes) == ZipResult::Ok;
}

// The inner source unpacked with the archive password or, when that does not
// fit, with the one the learner types; the password that worked.
std::optional<QString> unpackSource(ZipReader& archive, int index, const QString& target, const QString& archivePath)
{
    QString password = ArchivePassword();
    for (bool asked = false;; asked = true) {
        const ZipResult result = archive.extractToFile(index, password, target);
        if (result == ZipResult::Ok && QFileInfo(target).size() > 0)
            return password;
        if (result == ZipResult::Ok) {
            tell(QStringLiteral("Cannot Load File"),
                QStringLiteral("The file ") + archivePath + QStringLiteral(" cannot be loaded. Its deck source is empty."),
                MsgIcon::Warning);
            return std::nullopt;
        }
        if (result == ZipResult::WrongPassword && damagedUnderPassword(archive, index, password)) {
            tell(QStringLiteral("Cannot Load File"),
                QStringLiteral("The file ") + archivePath
                    + QStringLiteral(" cannot be loaded. The archive is damaged: its deck source ")
                    + quoted(archive.items()[size_t(index)].name)
                    + QStringLiteral(" does not unpack, although the password fits the archive's other items."),
                MsgIcon::Warning);
            return std::nullopt;
        }
        if (result != ZipResult::WrongPassword) {
            reportUnpackFailure(result, archivePath);
            return std::nullopt;
        }
        if (asked)
            break;
        const platform::DialogResult answer = platform::prompt().dialog({GetPassDialog,
            {{GetPassCaptionArg, QStringLiteral("File Password")},
                {GetPassLabelArg, QStringLiteral("Please Enter the Password for this File")}}});
        if (answer.code != DialogAccepted)
            return std::nullopt;
        password = answer.values.value(GetPassPasswordValue).toString();
    }
    tell(QStringLiteral("Cannot Load File"),
        QStringLiteral("The file ") + archivePath + QStringLiteral(" cannot be loaded. The password entered is not correct."),
        MsgIcon::Warning);
    return std::nullopt;
}

using Targets = std::vector<std::pair<int, QString>>;

// Every other item under its bare name, as the pack strips folder parts.
// Names here compare without case, so two items whose bare names differ in
// case only would land in one file: the first keeps the name and the others
// are left out, as is any item of the source's name, since the source is read
// while the rest come out. The test's options and a study file's initial
// statistics are read before the load (now); everything else can come out
// while it runs (later). Returns the names of the items left out.
QStringList sortOutRest(const ZipReader& archive, int sourceIndex, const QString& inner, const QString& folder,
    UnpackedFiles& unpacked, Targets& now, Targets& later)
{
    const std::vector<platform::ZipItem>& items = archive.items();
    const QString stem = inner.chopped(3);
    QSet<QString> taken{inner.toCaseFolded()};
    QStringList leftOut;
    for (int index = 0; index < int(items.size()); ++index) {
        const platform::ZipItem& item = items[size_t(index)];
        const QString bare = winpath::fileName(item.name);
        if (index == sourceIndex || item.folder || bare.isEmpty() || bare == u".")
            continue;
        const QString key = bare.toCaseFolded();
        if (taken.contains(key)) {
            leftOut.append(item.name);
            continue;
        }
        taken.insert(key);
        const QString target = winpath::join(folder, bare);
        unpacked.add(target);
        const bool readFirst
            = winpath::sameName(bare, stem + QStringLiteral("CFG")) || winpath::sameName(bare, stem + QStringLiteral("QZG"));
        (readFirst ? now : later).emplace_back(index, target);
    }
    return leftOut;
}

void reportLeftOut(const QStringList& names, const QString& archivePath)
{
    if (names.isEmpty())
        return;
    constexpr qsizetype Listed = 10;
    QStringList lines;
    for (const QString& name : names.first(std::min(Listed, names.size())))
        lines.append(quoted(name));
    if (names.size() > Listed)
        lines.append(QStringLiteral("and %1 more").arg(names.size() - Listed));
    tell(QStringLiteral("Archive Items Left Out"),
        archivePath
            + QStringLiteral(" holds more than one item to be unpacked under the same name (letter case aside). The first "
                             "of each name is used; these were left out:\n")
            + lines.join(u'\n'),
        MsgIcon::Warning);
}

bool isSampleTest(const QString& inner)
{
    for (const char16_t* sample : {u"CAPITALS.QZS", u"CAPITALS.QZU", u"COMPOUT.QZS", u"COMPOUT.QZU"})
        if (winpath::sameName(inner, sample))
            return true;
    return false;
}

// A result archive for this Student ID is there already: the test was taken.
bool resultAlreadyStored(const QString& inner)
{
    if (isSampleTest(inner) || winpath::resolveExisting(ResultFilePath()).isEmpty())
        return false;
    tellPlain(QStringLiteral("The result file for Student ID ") + Deck().TestStudentID + QStringLiteral(" already exists, ")
        + QStringLiteral("indicating that the test has already been completed once.  Please see your Test ")
        + QStringLiteral("Administrator for assistance if this is not the case"));
    return true;
}

void reportNowhereToStoreResults()
{
    tell(QStringLiteral("Exiting Test"),
        QStringLiteral(" Your computer cannot write to EITHER the directory specified in ")
            + QStringLiteral("the .QZT file for storing the test results OR to the .QZT directory itself. ")
            + QStringLiteral("Because of this problem, the results (.QZR) file cannot be stored ")
            + QStringLiteral("and the test will not be administered. ")
            + QStringLiteral("Please contact the person administering ")
            + QStringLiteral("this test to let them know about the problem."),
        MsgIcon::Error);
}

// The result folder named by the test when it can be written, else the test's
// own folder; false when the results could be stored in neither.
bool settleResultFolder(const QString& inner, const QString& archivePath)
{
    TDeckSession& deck = Deck();
    if (!deck.ResultDirectory.isEmpty() && !IsDirWritable(deck.ResultDirectory)) {
        const QString testFolder = winpath::folderOf(archivePath);
        if (!IsDirWritable(testFolder)) {
            reportNowhereToStoreResults();
            return false;
        }
        tell(QStringLiteral("Changing .QZR Destination"),
            deck.ResultDirectory + QStringLiteral(" is stored in the .QZT file as the location to store the results ")
                + QStringLiteral("from the test, but your computer cannot write to this directory. ")
                + QStringLiteral("Because of this problem, the results (.QZR) file will be stored ")
                + QStringLiteral("in the same directory as your test file : ") + testFolder
                + QStringLiteral(". Make a note of this directory so that you can retrieve your ")
                + QStringLiteral("result file when you are done.  Your result file will be named ") + deck.TestStudentID.toUpper()
                + QStringLiteral(".QZR.  Check with the person administering ")
                + QStringLiteral("this test if you are unsure of how to proceed"),
            MsgIcon::Information);
        deck.ResultDirectory.clear();
        if (resultAlreadyStored(inner))
            return false;
    }
    // A test whose results could not be written at its end is not started.
    if (!IsDirWritable(winpath::folderOf(ResultFilePath()))) {
        reportNowhereToStoreResults();
        return false;
    }
    return true;
}

void signIn()
{
    TDeckSession& deck = Deck();
    deck.TestStudentName.clear();
    deck.TestStudentID.clear();
    const platform::DialogResult answer = platform::prompt().dialog({TestIDDialog, {}});
    const QString first = answer.values.value(TestIDFirstNameValue).toString();
    const QString last = answer.values.value(TestIDLastNameValue).toString();
    const QString id = answer.values.value(TestIDStudentIDValue).toString();
    if (answer.code != DialogAccepted || !CheckSignIn(first, last, id).isEmpty())
        return;
    deck.TestStudentName = last + QStringLiteral(", ") + first;
    deck.TestStudentID = id;
}

bool startTest(const QString& inner, const QString& folder, const QString& archivePath)
{
    TDeckSession& deck = Deck();
    const QString configFile = innerCompanion(folder, inner, QStringLiteral("CFG"));
    const TTestOptions options = ReadTestOptions(platform::IniDocument::load(configFile));
    deck.TestName = options.TestName;
    if (options.Message != u"No Message")
        tell(QStringLiteral("Introductory Comments"), IntroductoryText(options.Message), MsgIcon::Information);
    signIn();
    if (deck.TestStudentName.isEmpty() || deck.TestStudentID.isEmpty())
        return false;
    deck.ResultDirectory = options.ResultDirectory;
    if (resultAlreadyStored(inner) || !settleResultFolder(inner, archivePath))
        return false;
    deck.TimeLimitEnabled = options.TimeLimitEnabled;
    deck.TimeLimit = options.TimeLimit;
    deck.OnePassTest = options.OnePassTest;
    deck.OldStyleQZR = options.OldStyleQZR;
    ReadTestDisplaySetup(configFile);
    QFile::remove(configFile);
    return true;
}

// Whether the bytes read as a statistics file: lines of sections, keys and
// comments, the deck's section among them, and every statistics record of
// digits and blanks after its "=".
bool isStatisticsFile(QByteArrayView bytes)
{
    bool deckSection = false;
    platform::TextLines lines(bytes);
    for (platform::TextLine line; lines.next(line);) {
        const QByteArrayView text = line.text.trimmed();
        if (std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x20 && c != '\t'; }))
            return false;
        if (text.isEmpty() || text.startsWith(';'))
            continue;
        if (text.startsWith('[')) {
            if (!text.endsWith(']'))
                return false;
            deckSection = deckSection
                || winpath::sameName(platform::decode(text.sliced(1, text.size() - 2).trimmed()), Globals().IniSection);
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (equals <= 0)
            return false;
        if (PairStatLineNumber(text)
            && !std::all_of(text.begin() + equals + 1, text.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); }))
            return false;
    }
    return deckSection;
}

// The file's bytes when it is no larger than the limit; nothing otherwise.
std::optional<QByteArray> smallFileBytes(const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return std::nullopt;
    return file.readAll();
}

// A study file's initial statistics become the deck's statistics file when it
// has none yet. Anything else under their name would stay in the .qzd for
// good: it is left out, and the deck starts with fresh statistics.
void takeInitialStatistics(const QString& inner, const QString& folder, const QString& archivePath)
{
    const QString initial = innerCompanion(folder, inner, QStringLiteral("QZG"));
    if (!QFileInfo::exists(initial))
        return;
    const QString& statsFile = Deck().StatsFile;
    if (winpath::resolveExisting(statsFile).isEmpty()) {
        const std::optional<QByteArray> bytes = smallFileBytes(initial, LargestStatisticsFile);
        if (bytes && isStatisticsFile(*bytes))
            QFile::copy(initial, statsFile);
        else
            tell(QStringLiteral("Initial Statistics Left Out"),
                archivePath + QStringLiteral(" holds initial statistics ") + quoted(winpath::fileName(initial))
                    + QStringLiteral(" that are not a statistics file. They were left out, and the deck starts with fresh "
                                     "statistics."),
                MsgIcon::Warning);
    }
    QFile::remove(initial);
}

void forgetTest()
{
    TDeckSession& deck = Deck();
    const TDeckSession fresh;
    deck.TestName = fresh.TestName;
    deck.TestStudentName = fresh.TestStudentName;
    deck.TestStudentID = fresh.TestStudentID;
    deck.ResultDirectory = fresh.ResultDirectory;
    deck.TimeLimitEnabled = fresh.TimeLimitEnabled;
    deck.TimeLimit = fresh.TimeLimit;
    deck.OnePassTest = fresh.OnePassTest;
    deck.OldStyleQZR = fresh.OldStyleQZR;
}

} // namespace

// The companions of a compiled deck still coming out of their archive.
// They show in the progress display until they are out or the load is
// given up, which stops them.
struct TPendingUnpack {
    TPendingUnpack(std::unique_ptr<platform::ZipExtraction> extraction, QString archivePath, QString sourcePath)
        : extraction(std::move(extraction))
        , archivePath(std::move(archivePath))
        , sourcePath(std::move(sourcePath))
    {
    }
    ~TPendingUnpack()
    {
        extraction->cancel();
        extraction->wait();
        platform::progress().finish();
    }
    TPendingUnpack(const TPendingUnpack&) = delete;
    TPendingUnpack& operator=(const TPendingUnpack&) = delete;

    // Waits for the companions while the windows answer; Cancelled when the
    // learner cancels, even should the last item be out by then.
    ZipResult wait() const
    {
        for (;;) {
            const bool ended = extraction->waitFor(ProgressInterval);
            if (!platform::progress().advance(qint64(extraction->done()))) {
                // The workers stop at their next item, which may take them a
                // moment; the windows repaint meanwhile.
                extraction->cancel();
                while (!extraction->waitFor(ProgressInterval))
                    platform::progress().advance(qint64(extraction->done()));
                return ZipResult::Cancelled;
            }
            if (ended)
                return extraction->wait();
        }
    }

    std::unique_ptr<platform::ZipExtraction> extraction;
    QString archivePath;
    QString sourcePath; // the unpacked source, cleared away with the rest after a failure
};

QString ArchivePassword()
{
    const QString& setting = ProgramSettings().ArchivePassword;
    return setting.isEmpty() ? TProgramSettings{}.ArchivePassword : setting;
}

QString UnpackFolder()
{
    return winpath::join(Globals().SharedFolder, u"TEMP/QV");
}

TTestOptions ReadTestOptions(const platform::IniDocument& config)
{
    TTestOptions options;
    options.TestName = config.value(OptionsSection, u"TestName", options.TestName);
    options.Message = config.value(OptionsSection, u"Message", options.Message);
    options.ResultDirectory = config.value(OptionsSection, u"ResultDirectory", options.ResultDirectory);
    const struct {
        const char16_t* key;
        int TTestOptions::*value;
        int lowest;
        int highest;
    } numbers[] = {
        {u"TimeLimitEnabled", &TTestOptions::TimeLimitEnabled, 0, 1},
        {u"TimeLimit", &TTestOptions::TimeLimit, 1, std::numeric_limits<int>::max()},
        {u"OnePassTest", &TTestOptions::OnePassTest, 0, 1},
        {u"OldStyleQZR", &TTestOptions::OldStyleQZR, 0, 1},
    };
    QStringList unusable;
    for (const auto& number : numbers) {
        const QString text = config.value(OptionsSection, number.key, QString());
        if (text.isEmpty())
            continue;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok && value >= number.lowest && value <= number.highest)
            options.*number.value = value;
        else
            unusable.append(QString::fromUtf16(number.key) + u'=' + text);
    }
    // A value the test cannot use is read as its default: the learner still
    // takes the test. The time limit of an untimed test is never used.
    if (options.TimeLimitEnabled != 1)
        unusable.removeIf([](const QString& entry) { return entry.startsWith(u"TimeLimit="); });
    for (const QString& entry : unusable)
        qWarning().noquote() << QStringLiteral("Test options: %1 cannot be used; its default is taken").arg(entry);
    return options;
}

QString IntroductoryText(const QString& message)
{
    return ReplaceAll(ReplaceAll(message.left(MessageLength), QStringLiteral("^"), QStringLiteral("\n")),
        QStringLiteral("#$%#$%"), QStringLiteral("^"));
}

QString CheckSignIn(const QString& firstName, const QString& lastName, const QString& studentID)
{
    if (firstName.isEmpty() || lastName.isEmpty() || studentID.size() != 8)
        return QStringLiteral("Please enter both your first and last name AND an eight-character Student ID. Press Help for "
                              "more information.");
    return winpath::isPortableNamePart(studentID) ? QString() : StudentIDCharactersMessage;
}

QString ResultFilePath()
{
    const TDeckSession& deck = Deck();
    const QString named = deck.ResultDirectory.isEmpty() ? QString() : winpath::resolveExisting(deck.ResultDirectory);
    const QString folder = !named.isEmpty() && QFileInfo(named).isDir() ? named : winpath::folderOf(deck.DataFile);
    return winpath::join(folder, deck.TestStudentID.toUpper() + QStringLiteral(".QZR"));
}

bool UnpackCompiledFile()
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    forgetTest();
    // A compiled deck carries its pictures and media.
    s.UseGraphicsDIR = 0;
    s.UseSoundDIR = 0;
    const QString archivePath = deck.SourceFile;
    const QString folder = UnpackFolder();
    if (!ForceDirs(folder).isEmpty()) {
        tellPlain(QStringLiteral("Cannot unpack ") + archivePath);
        return false;
    }
    const std::unique_ptr<ZipReader> archive = ZipReader::openFile(archivePath);
    if (!archive) {
        tellPlain(QStringLiteral("An error occurred opening ") + archivePath);
        return false;
    }
    if (!itemNamesAreSafe(*archive, archivePath))
        return false;
    if (!roomFor(*archive, folder)) {
        tellPlain(QStringLiteral("There is not enough room on the target drive to open ") + archivePath);
        return false;
    }
    int sourceIndex = -1;
    const QString inner = innerSourceName(archivePath, *archive, sourceIndex);
    if (sourceIndex < 0) {
        tell(QStringLiteral("Cannot Load File"),
            QStringLiteral("The file ") + archivePath + QStringLiteral(" cannot be loaded. It holds no deck source ")
                + quoted(inner.chopped(1) + u'S') + QStringLiteral(" or ") + quoted(inner) + u'.',
            MsgIcon::Warning);
        return false;
    }

    UnpackedFiles unpacked;
    const QString source = winpath::join(folder, inner.toUpper());
    unpacked.add(source);
    const std::optional<QString> password = unpackSource(*archive, sourceIndex, source, archivePath);
    if (!password)
        return false;
    Targets now;
    Targets later;
    reportLeftOut(sortOutRest(*archive, sourceIndex, inner, folder, unpacked, now, later), archivePath);
    // One or two small items: the reader at hand is quicker than the workers,
    // which each open the archive anew.
    for (const auto& [index, target] : now) {
        if (const ZipResult result = archive->extractToFile(index, *password, target); result != ZipResult::Ok) {
            reportUnpackFailure(result, archivePath);
            return false;
        }
    }
    if (deck.CompiledKind == ckTest) {
        if (!startTest(inner, folder, archivePath))
            return false;
    } else {
        takeInitialStatistics(inner, folder, archivePath);
    }
    deck.SourceFile = source;
    platform::progress().start(QStringLiteral("Opening ") + winpath::fileName(archivePath),
        QStringLiteral("Unpacking the %1 items of ").arg(archive->items().size()) + winpath::fileName(archivePath),
        qint64(later.size()));
    deck.Unpacking = std::make_shared<TPendingUnpack>(archive->startExtracting(std::move(later), *password), archivePath, source);
    unpacked.keep();
    return true;
}

bool FinishUnpacking()
{
    const std::shared_ptr<TPendingUnpack> pending = std::exchange(Deck().Unpacking, nullptr);
    if (!pending)
        return true;
    const ZipResult result = pending->wait();
    if (result == ZipResult::Ok)
        return true;
    for (const auto& [index, file] : pending->extraction->targets())
        QFile::remove(file);
    QFile::remove(pending->sourcePath);
    // A cancel needs no message.
    if (result != ZipResult::Cancelled)
        reportUnpackFailure(result, pending->archivePath);
    return false;
}
