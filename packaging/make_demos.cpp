// Makes the example archives that the Demos menu opens from the shared
// folder's EXAMPLES: each is a deck of examples/demos with its companion
// files, zipped under the program's archive password as compiled study and
// test files are.
//
//   qv_make_demos <examples/demos folder> <cheers folder> <output folder>
#include "deck/CompiledArchive.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckTypes.h"
#include "deck/NewDeck.h"
#include "platform/SaveFile.h"
#include "platform/ZipArchive.h"
#include "rvf/RVFStream.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<QString, QByteArray>>;

std::optional<QByteArray> ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qv_make_demos: cannot read %s\n", qPrintable(path));
        return std::nullopt;
    }
    return file.readAll();
}

// A rich deck of one pair a line ("question<TAB>answer", UTF-8; "#" starts a
// comment line), for texts the plain format's code page cannot hold.
std::optional<QByteArray> RichDeck(const QByteArray& text)
{
    std::vector<std::pair<QString, QString>> pairs;
    for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (!line.startsWith(u'#') && tab > 0)
            pairs.emplace_back(line.left(tab), line.mid(tab + 1).trimmed());
    }
    rvf::Document document(MakeDeckStyleSheet());
    std::unique_ptr<rvf::TRVTableItemInfo> table = NewDeckTable(int(pairs.size()), document);
    for (int row = 0; row < int(pairs.size()); ++row) {
        table->setCellText(row, pcQText, pairs[size_t(row)].first, 1);
        table->setCellText(row, pcAText, pairs[size_t(row)].second, 2);
    }
    document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!rvf::WriteRVFStream(document, buffer))
        return std::nullopt;
    return bytes;
}

struct TDemoItem {
    const char* name; // the item's name in the archive
    const char* file; // in examples/demos, or in the cheers folder when `cheer` is set
    bool cheer = false;
    bool rich = false; // a rich deck made from the file's lines
};

struct TDemoArchive {
    const char* name;
    std::vector<TDemoItem> items;
};

// The archive's inner source is its own name with the last letter "S" (or "U").
// Each study file brings initial statistics (its name with the last letter
// "G"): settings that study the entire file, as a new deck of the learner's
// own does, and no pair asked yet.
const std::vector<TDemoArchive>& DemoArchives()
{
    static const char* const initial = "Initial statistics.qzg";
    static const std::vector<TDemoArchive> archives{
        {"QUICK TOUR.QZZ",
            {{"QUICK TOUR.QZS", "Quick Tour.qzs"}, {"QUICK TOUR.INT", "Quick Tour.int"},
                {"QUICK TOURINT.WAV", "CJCFanfare.wav", true}, {"QUICK TOUR.QZG", initial}}},
        {"MULTIPLY.QZZ", {{"MULTIPLY.QZS", "Multiply.qzs"}, {"MULTIPLY.QZG", initial}}},
        {"CAPITALS.QZZ", {{"CAPITALS.QZS", "Capitals.qzs"}, {"CAPITALS.QZG", initial}}},
        {"CAPITALS.QZT", {{"CAPITALS.QZS", "Capitals.qzs"}, {"CAPITALS.CFG", "Capitals.cfg"}}},
        {"SPANISH.QZZ", {{"SPANISH.QZS", "Spanish.qzs"}, {"SPANISH.QZG", initial}}},
        {"UNICODE.QZZ", {{"UNICODE.QZU", "Unicode.txt", false, true}, {"UNICODE.QZG", initial}}},
    };
    return archives;
}

bool MakeArchive(const TDemoArchive& archive, const QDir& demos, const QDir& cheers, const QDir& output)
{
    Items items;
    for (const TDemoItem& item : archive.items) {
        std::optional<QByteArray> bytes = ReadAll((item.cheer ? cheers : demos).filePath(QString::fromUtf8(item.file)));
        if (bytes && item.rich)
            bytes = RichDeck(*bytes);
        if (!bytes)
            return false;
        items.emplace_back(QString::fromUtf8(item.name), std::move(*bytes));
    }
    const std::optional<QByteArray> zip = platform::makeZip(items, ArchivePassword());
    const QString path = output.filePath(QString::fromUtf8(archive.name));
    if (!zip || !platform::saveFileAtomically(path, *zip)) {
        std::fprintf(stderr, "qv_make_demos: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: qv_make_demos <demos folder> <cheers folder> <output folder>\n");
        return 2;
    }
    const QDir demos(QString::fromLocal8Bit(argv[1]));
    const QDir cheers(QString::fromLocal8Bit(argv[2]));
    const QDir output(QString::fromLocal8Bit(argv[3]));
    QDir().mkpath(output.path());
    bool ok = true;
    for (const TDemoArchive& archive : DemoArchives())
        ok = MakeArchive(archive, demos, cheers, output) && ok;
    return ok ? 0 : 1;
}
