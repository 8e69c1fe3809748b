// Opening a compiled study file under the offscreen platform: a 5000-pair rich
// deck with 100 pictures, packed into an encrypted .qzz, opened the way the
// command line opens it up to the first question shown, against the same deck and
// pictures lying unpacked in a folder. The close after each open is not timed.
// "Time" is the wall clock; "CPU" counts every thread of the process, the
// unpacking spreads over a few.
#include "GuiBench.h"
#include "deck/CompiledArchive.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "platform/SpecialFolders.h"
#include "platform/ZipArchive.h"
#include "rvf/RVFStream.h"
#include "shell/TFMain.h"
#include "study/TFQuestion.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int PictureCount = 100;
constexpr const char16_t* Letters[] = {u"alpha", u"beta", u"gamma", u"delta"};

QString PictureName(int n)
{
    return QStringLiteral("PIC%1.JPG").arg(n, 3, 10, QLatin1Char('0'));
}

// A 640 x 480 photograph-like picture: noise under a few shapes, so that it
// neither compresses to nothing nor is all noise.
QByteArray Picture(int n)
{
    QImage image(640, 480, QImage::Format_RGB32);
    QRandomGenerator random{quint32(n)};
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x / 3 + int(random.bounded(40)), y / 2 + int(random.bounded(40)), (x + y + n) % 256);
    }
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv(n * 3 % 360, 200, 200));
    painter.drawEllipse(100 + n, 80, 300, 200);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

// 5000 pairs with a category, a hint, four choices, a comment and an
// identifier; the first 100 questions show a picture.
QByteArray RichDeck()
{
    rvf::Document document(MakeDeckStyleSheet());
    auto table = std::make_unique<rvf::TRVTableItemInfo>(MaxPairCount, PairColumnCount, document);
    for (int row = 0; row < MaxPairCount; ++row) {
        const QString n = QString::number(row + 1);
        table->setCellText(row, pcQCategory, QStringLiteral("Chapter ") + QString::number(row % 25), 0);
        table->setCellText(row, pcQText, QStringLiteral("Which letter belongs to item ") + n + u'?', 1);
        table->setCellText(row, pcHint1, QStringLiteral("Think of chapter ") + QString::number(row % 25), 1);
        for (int choice = 0; choice < 4; ++choice)
            table->setCellText(row, pcMC1 + choice, QStringView(Letters[choice]), 2);
        table->setCellText(
            row, pcAText, QStringLiteral("Letter ") + QString::number(1 + row % 4) + QStringLiteral(" of the list."), 2);
        table->setCellText(row, pcComment1, QStringLiteral("See the table of letters."), 2);
        table->setCellText(row, pcAnswerCode, QString::number(1 + row % 4), 0);
        table->setCellText(row, pcPairID, QString::number(10000001 + row), 0);
        if (row < PictureCount)
            table->setCellText(row, pcQGraphic, PictureName(row + 1), 0);
    }
    document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    rvf::WriteRVFStream(document, buffer);
    return bytes;
}

class ArchiveBench {
public:
    ArchiveBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        std::vector<std::pair<QString, QByteArray>> items{{QStringLiteral("LETTERS.QZU"), RichDeck()}};
        for (int n = 1; n <= PictureCount; ++n)
            items.emplace_back(PictureName(n), Picture(n));
        unpacked = m_root.filePath(QStringLiteral("Unpacked/LETTERS.QZU"));
        for (const auto& [name, bytes] : items)
            m_ready = WriteBenchFile(m_root.filePath(QStringLiteral("Unpacked/")) + name, bytes) && m_ready;
        compiled = m_root.filePath(QStringLiteral("Compiled/Letters.qzz"));
        const std::optional<QByteArray> archive = platform::makeZip(items, ArchivePassword());
        m_ready = archive && WriteBenchFile(compiled, *archive) && m_ready;
        archiveBytes = archive ? archive->size() : 0;
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        main->FQuestion = new TFQuestion(main.get());
        // The first opens write each deck's fresh data file.
        m_ready = open(unpacked) && m_ready;
        main->FileExitQAClick();
        m_ready = open(compiled) && m_ready;
        main->FileExitQAClick();
    }
    ~ArchiveBench()
    {
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    bool ready() const { return m_ready; }
    bool open(const QString& deck)
    {
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        return Deck().DeckOpen && Deck().PairCount == MaxPairCount && main->FQuestion->isVisible();
    }

    QString unpacked;
    QString compiled;
    qsizetype archiveBytes = 0;
    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
    bool m_ready = true;
};

ArchiveBench* Bench = nullptr;

void OpenToFirstQuestion(benchmark::State& state, const QString& deck)
{
    if (!Bench->ready()) {
        state.SkipWithError("the decks could not be made");
        return;
    }
    for (auto _ : state) {
        if (!Bench->open(deck)) {
            state.SkipWithError("the deck did not open");
            break;
        }
        state.PauseTiming();
        Bench->main->FileExitQAClick();
        state.ResumeTiming();
    }
    state.counters["pairs"] = MaxPairCount;
    state.counters["pictures"] = PictureCount;
    state.counters["archive_MB"] = double(Bench->archiveBytes) / 1e6;
}

void BM_OpenRich5000Unpacked(benchmark::State& state)
{
    OpenToFirstQuestion(state, Bench->unpacked);
}
BENCHMARK(BM_OpenRich5000Unpacked)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_OpenRich5000FromQzz(benchmark::State& state)
{
    OpenToFirstQuestion(state, Bench->compiled);
}
BENCHMARK(BM_OpenRich5000FromQzz)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench);
}
