/*
 * Reads, writes and edits the subject outline file, and holds the rules the outline window uses to
 * tell decks from subjects, decorate and order entries and place itself. ParseOutline turns the
 * tab-indented lines into a TOutline tree and OutlineBytes turns a tree back into bytes in the
 * same tree order, so a read followed by a write keeps every entry and its depth. ReadOutlineFile
 * and RenameOutlineDeck sit on top of these two. The remaining functions are small helpers the
 * window calls on each entry's text or on the program settings file, and none of them keep any
 * state between calls.
 */
#include "outline/SubjectOutline.h"

#include "deck/DateTime.h"
#include "deck/Globals.h"
#include "deck/LeitnerSummary.h"
#include "deck/ProgramIni.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/TextLines.h"
#include "platform/WinPath.h"
#include "shell/DeckFileNames.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace winpath = platform::winpath;

namespace {

// The mark that ParseOutline strips from the start of the bytes before decoding them as UTF-8, and
// that OutlineBytes writes first whenever it falls back to UTF-8.
constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");
// The value of the data file's NoPriority key that makes DeckDecoration add a Leitner review
// summary.
constexpr int LeitnerMode = 5;
// The summary that LeitnerDueSummary returns when no pair is due is compared with this number's
// decimal text.
constexpr int NoReviewDue = 20500101;
constexpr std::array<QStringView, 4> DeckExtensions{u".qzs", u".qzu", u".qzz", u".qzt"};

// Writes each entry on its own line, indented by one tab per level and ended by CR LF, with its
// children directly after it. This is the tree order that ParseOutline rebuilds the tree from.
void AppendEntries(QByteArray& out, const TOutline& entries, int depth, int codePage)
{
    for (const TOutlineEntry& entry : entries) {
        out.append(QByteArray(depth, '\t'));
        out.append(codePage == platform::Utf8CodePage ? entry.Text.toUtf8() : platform::encode(entry.Text, codePage));
        out.append("\r\n");
        AppendEntries(out, entry.Children, depth + 1, codePage);
    }
}

// One entry anywhere in the tree that the code page cannot hold is enough to make the whole file
// UTF-8, because the file is written in a single encoding.
bool AllEncodable(const TOutline& entries, int codePage)
{
    return std::all_of(entries.begin(), entries.end(), [codePage](const TOutlineEntry& entry) {
        return platform::canEncode(entry.Text, codePage) && AllEncodable(entry.Children, codePage);
    });
}

// Decks are erased before the recursion runs, so a missing deck's children are dropped along with
// it and are never visited. Subjects are never erased, whatever lies below them.
void Prune(TOutline& entries)
{
    std::erase_if(
        entries, [](const TOutlineEntry& entry) { return IsDeckPathText(entry.Text) && ExistingDeckFile(entry.Text).isEmpty(); });
    for (TOutlineEntry& entry : entries)
        Prune(entry.Children);
}

// Whether an entry named the deck, which now bears the new name.
bool Rename(TOutline& entries, const QString& oldPath, const QString& newPath)
{
    // Every matching entry is renamed, not just the first one.
    bool renamed = false;
    for (TOutlineEntry& entry : entries) {
        if (IsDeckPathText(entry.Text) && winpath::sameName(entry.Text, oldPath)) {
            entry.Text = newPath;
            renamed = true;
        }
        // The recursive call is written first so that it still runs after a match has been found;
        // the other order would let || skip it.
        renamed = Rename(entry.Children, oldPath, newPath) || renamed;
    }
    return renamed;
}

// A key missing from the settings file is written back with its fallback, so the file ends up
// holding every key that was read.
int IniInt(const QString& key, int fallback)
{
    const int value = ReadIniInt(key);
    if (value != IniAbsent)
        return value;
    WriteIniInt(key, fallback);
    return fallback;
}

// A left or top that would put the window out of sight.
int OnDesktop(int value, int extent, int screenCount)
{
    // Example with an extent of 1920: a value of 1900 is beyond 1870 and becomes 10. A value of -5
    // becomes 0 with one screen, but stays -5 with two screens, where a negative place can still
    // be visible.
    if (screenCount == 1 && value < 0)
        return 0;
    return value > extent - 50 ? 10 : value;
}

// An old outline may name a deck with an upper-case extension.
bool HasDeckExtension(QStringView text)
{
    // The comparison ignores case, so ".QZS" counts as a deck extension.
    const QString extension = winpath::extension(text);
    return std::any_of(DeckExtensions.begin(), DeckExtensions.end(),
        [&extension](QStringView deck) { return extension.compare(deck, Qt::CaseInsensitive) == 0; });
}

} // namespace

QString OutlineFilePath()
{
    return winpath::join(Globals().MyFilesFolder, OutlineFileName);
}

TOutlineFile ParseOutline(QByteArrayView bytes)
{
    TOutlineFile result;
    // The state starts as Read and changes only when a line has to be moved up to a shallower
    // depth.
    result.State = TOutlineFileState::Read;
    const bool utf8 = bytes.startsWith(Utf8Mark);
    if (utf8)
        bytes = bytes.sliced(Utf8Mark.size());
    // levels[d] is the list an entry of depth d joins: the children of the
    // last entry one level up.
    std::vector<TOutline*> levels{&result.Entries};
    // The bytes decoded below no longer include the mark.
    platform::TextLines lines(bytes);
    platform::TextLine line;
    int lineNo = 0;
    while (lines.next(line)) {
        ++lineNo;
        qsizetype depth = 0;
        while (depth < line.text.size() && line.text[depth] == '\t')
            ++depth;
        const QByteArrayView raw = line.text.sliced(depth);
        // A line holding nothing but tabs is skipped just like an empty one, and it does not
        // change the depth that the next line is measured against.
        if (raw.isEmpty())
            continue;
        // Trace: after "A" the levels list holds two entries, the top list and A's children. A
        // line "\t\t\tB" has depth 3, which is too deep, so it is clamped to 1 and becomes A's
        // child. MisplacedLine keeps only the first such line.
        if (depth >= qsizetype(levels.size())) {
            if (result.MisplacedLine == 0)
                result.MisplacedLine = lineNo;
            depth = qsizetype(levels.size()) - 1;
        }
        // The resize has to come before the push_back. Pushing onto the list can reallocate its
        // entries, and that would leave pointers into their Children dangling; the resize has
        // already removed every such pointer from levels.
        levels.resize(size_t(depth) + 1);
        TOutline& list = *levels.back();
        list.push_back({utf8 ? QString::fromUtf8(raw) : platform::decode(raw), {}});
        levels.push_back(&list.back().Children);
    }
    if (result.MisplacedLine != 0)
        result.State = TOutlineFileState::Misplaced;
    return result;
}

TOutlineFile ReadOutlineFile(const QString& path)
{
    // The file is looked up without regard to case. An empty result leaves the default state,
    // Missing.
    const QString existing = winpath::resolveExisting(path);
    if (existing.isEmpty())
        return {};
    QFile file(existing);
    if (!file.open(QIODevice::ReadOnly)) {
        TOutlineFile unreadable;
        unreadable.State = TOutlineFileState::Unreadable;
        return unreadable;
    }
    return ParseOutline(file.readAll());
}

QByteArray OutlineBytes(const TOutline& outline)
{
    const int codePage = platform::systemCodePage();
    QByteArray out;
    // The system code page is chosen whenever it can hold every entry's text.
    if (AllEncodable(outline, codePage)) {
        AppendEntries(out, outline, 0, codePage);
    } else {
        out.append(Utf8Mark);
        AppendEntries(out, outline, 0, platform::Utf8CodePage);
    }
    return out;
}

bool IsDeckPathText(QStringView text)
{
    // A subject may be named like a path or a web address ("/bin subjects",
    // "Web: https://..."); only a whole path to a deck file is a deck.
    const bool drive = text.size() >= 3 && text[0].isLetter() && text[1] == u':' && (text[2] == u'\\' || text[2] == u'/');
    const bool absolute = drive || text.startsWith(u"\\\\") || text.startsWith(u'/');
    return absolute && HasDeckExtension(text);
}

QString ExistingDeckFile(const QString& text)
{
    if (!IsDeckPathText(text))
        return {};
    const QString existing = winpath::resolveExisting(text);
    // A folder whose name ends in a deck extension still gives an empty result here.
    return !existing.isEmpty() && QFileInfo(existing).isFile() ? existing : QString();
}

QString AsSpelledOnDisk(const QString& text, const QString& existing)
{
    // Example: the stored text "c:\decks\french.qzs" with the file on disk "C:\Decks\French.qzs"
    // returns the disk spelling. Text that differs in more than case is returned unchanged.
    return !existing.isEmpty() && existing.compare(text, Qt::CaseInsensitive) == 0 ? existing : text;
}

void PruneOutline(TOutline& outline)
{
    Prune(outline);
}

void RenameOutlineDeck(const QString& oldPath, const QString& newPath)
{
    const QString path = OutlineFilePath();
    // A file the outline window would not read as it stands is left to it.
    TOutlineFile file = ReadOutlineFile(path);
    // Nothing is written when the file was not read cleanly or names no such deck.
    // saveFileAtomically returning true ends the call quietly, so the warning below is shown only
    // for a failed write.
    if (file.State != TOutlineFileState::Read || !Rename(file.Entries, oldPath, newPath)
        || platform::saveFileAtomically(path, OutlineBytes(file.Entries)))
        return;
    platform::showMessage(QStringLiteral("Subject Outline Not Saved"),
        path + QStringLiteral(" could not be written: it still names ") + oldPath + QStringLiteral(", which is now ") + newPath
            + u'.',
        platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

int OutlineIconOf(const QString& text, bool existingFile)
{
    if (!existingFile)
        return oiSubject;
    // Any existing file whose extension is not one of the three source or study extensions, such
    // as a test, falls through to oiOtherFile.
    const QString extension = winpath::extension(text).toLower();
    if (extension == u".qzs")
        return oiPlainSource;
    if (extension == u".qzz")
        return oiStudyFile;
    if (extension == u".qzu")
        return oiRichSource;
    return oiOtherFile;
}

QString DeckDecoration(const QString& deckPath, int icon)
{
    if (icon != oiPlainSource && icon != oiStudyFile && icon != oiRichSource)
        return {};
    const QString dataFile = winpath::resolveExisting(DeckDataFileName(deckPath));
    if (dataFile.isEmpty())
        return {};
    QFile file(dataFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const platform::IniDocument data(file.readAll());
    const QString& section = Globals().IniSection;
    QString decoration
        = QStringLiteral(" - ") + YMDToLocaleDate(data.value(section, u"LastDayUsed", QStringLiteral("1")).left(8).trimmed());
    bool isNumber = false;
    // A value that is missing or not a number leaves only the date.
    const int mode = data.value(section, u"NoPriority", QString()).trimmed().toInt(&isNumber);
    if (!isNumber || mode != LeitnerMode)
        return decoration;
    const QString due = LeitnerDueSummary(data);
    if (due == QString::number(NoReviewDue))
        return decoration + QStringLiteral(" Review Date: ALL PAIRS STILL IN BOX 0 - NONE DUE");
    return decoration + QStringLiteral(" Review Date: ") + YMDToLocaleDate(due) + QStringLiteral(" (")
        + Globals().LeitnerSummaryText + u')';
}

bool OutlineTextLess(const QString& a, const QString& b)
{
    const int blind = QString::compare(a, b, Qt::CaseInsensitive);
    // Texts are compared without case first, so "apple" sorts before "Banana". Texts that differ
    // only in case fall back to code-unit order, so "ABC" sorts before "abc", and the order never
    // depends on how the items were inserted.
    return blind != 0 ? blind < 0 : a < b;
}

int RecentEntryIndex(const QStringList& textsInTreeOrder, const QString& recentFile)
{
    if (recentFile.isEmpty())
        return -1;
    // The search runs from the end, so the last match in tree order wins. It uses contains rather
    // than equality because the texts it is given may carry a deck's decoration after the path.
    for (qsizetype i = textsInTreeOrder.size() - 1; i >= 0; --i) {
        if (textsInTreeOrder[i].contains(recentFile, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

QString StorableSubjectName(const QString& typed)
{
    QString name = typed;
    // The subject name is changed in place, one character at a time.
    for (QChar& c : name) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return name;
}

TSubjectPlace ReadSubjectPlace(int screenCount, const QSize& desktop)
{
    TSubjectPlace place;
    // The width and height are not limited here; the caller raises them to its own minimum.
    place.Left = OnDesktop(IniInt(QStringLiteral("SubjectLeft"), 10), desktop.width(), screenCount);
    place.Top = OnDesktop(IniInt(QStringLiteral("SubjectTop"), 10), desktop.height(), screenCount);
    place.Width = IniInt(QStringLiteral("SubjectWidth"), 453);
    place.Height = IniInt(QStringLiteral("SubjectHeight"), 226);
    place.ExpandAll = IniInt(QStringLiteral("ExpandAll"), 1);
    return place;
}

void WriteSubjectPlace(const TSubjectPlace& place)
{
    WriteIniInt(QStringLiteral("SubjectLeft"), place.Left);
    WriteIniInt(QStringLiteral("SubjectTop"), place.Top);
    WriteIniInt(QStringLiteral("SubjectHeight"), place.Height);
    WriteIniInt(QStringLiteral("SubjectWidth"), place.Width);
    WriteIniInt(QStringLiteral("ExpandAll"), place.ExpandAll);
}
