// Large pairs through the real windows under the offscreen platform: a
// three-pair rich deck, saved by the program, whose first question holds a
// table of 10, 100 or 1,000 cells, tables nested 5 or 10 deep, 1,000 or 5,000
// paragraphs in alternating styles, or 1,000 small pictures. Each is shown in
// the question window, typed into in the editor (the key, the QuickDeck
// twin's copy and the spelling marks it sets off) and printed as cards and as
// a table (built, laid out and every page drawn). The figures should grow
// with what the pair holds, no faster. A deck of 1,000 pairs, each question
// holding a table of 4 x 3 cells, is printed too: its figures should grow with
// the pairs.
#include "GuiBench.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "editor/EditorState.h"
#include "editor/QuestionPage.h"
#include "editor/TFEditor.h"
#include "platform/SpecialFolders.h"
#include "printing/PrintCommand.h"
#include "printing/PrintState.h"
#include "printing/PrinterSetup.h"
#include "richview/RichEdit.h"
#include "richview/SpellingService.h"
#include "rvf/Table.h"
#include "shell/MainBlock.h"
#include "study/TFQuestion.h"

#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

#include <numeric>

using namespace rvf;

namespace {

struct TContent {
    const char* Name;
    std::function<void(Document& cell)> Fill;
    int Pairs = 3; // the first has the content, or every one of more
};

QString Words(int n)
{
    return QStringLiteral("word%1 of the pair").arg(n);
}

void FillTable(Document& cell, int rows, int cols)
{
    auto table = std::make_unique<TRVTableItemInfo>(rows, cols, cell);
    table->BorderWidth = table->CellBorderWidth = 1;
    table->CellHPadding = table->CellVPadding = 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            table->setCellText(r, c, Words(r * cols + c), 0);
    cell.addParagraph(u"A word list:", 0);
    cell.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
}

// Two cells a level: a word, and the next level's table.
void FillNested(Document& cell, int levels)
{
    auto table = std::make_unique<TRVTableItemInfo>(1, 2, cell);
    table->BorderWidth = table->CellBorderWidth = 1;
    table->setCellText(0, 0, QStringLiteral("level %1").arg(levels), 0);
    if (levels > 1) {
        TRVTableCellData& inner = table->Cell(0, 1);
        inner.clear();
        FillNested(inner, levels - 1);
    }
    cell.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
}

void FillParagraphs(Document& cell, int count)
{
    for (int i = 0; i < count; ++i)
        cell.addParagraph(QStringLiteral("Paragraph %1 says a little more about the question.").arg(i), i % 2, i % 2);
}

void FillPictures(Document& cell, int count)
{
    const QByteArray bitmap = SmallBenchPicture(16, 16, "BMP");
    for (int i = 0; i < count; ++i) {
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->Image = Picture{QByteArrayLiteral("TBitmap"), bitmap};
        TCustomRVItemInfo item = TCustomRVItemInfo::makeNonText(std::move(picture), 0);
        if (i % 20 != 0)
            item.ItemOptions |= rvioSameAsPrev;
        cell.appendItem(std::move(item));
    }
}

const std::vector<TContent>& Contents()
{
    static const std::vector<TContent> contents{
        {"Table10", [](Document& c) { FillTable(c, 5, 2); }},
        {"Table100", [](Document& c) { FillTable(c, 25, 4); }},
        {"Table1000", [](Document& c) { FillTable(c, 250, 4); }},
        {"Nested5", [](Document& c) { FillNested(c, 5); }},
        {"Nested10", [](Document& c) { FillNested(c, 10); }},
        {"Paragraphs1000", [](Document& c) { FillParagraphs(c, 1000); }},
        {"Paragraphs5000", [](Document& c) { FillParagraphs(c, 5000); }},
        {"Pictures1000", [](Document& c) { FillPictures(c, 1000); }},
        {"PlainText", [](Document& c) { c.addParagraph(u"What is the capital of France?", 0); }},
        {"Deck1000Tables", [](Document& c) { FillTable(c, 4, 3); }, 1000},
    };
    return contents;
}

class LargePairBench {
public:
    LargePairBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchSettings(m_root, "EnableStartupTips=0\r\nWarningDlgEnable=1011111111\r\n");
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
        for (const TContent& content : Contents())
            m_decks[content.Name] = MakeDeck(content);
    }
    ~LargePairBench()
    {
        Close();
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    // The deck open on pair 1 in the question window; false when it did not open.
    bool Open(const TContent& content)
    {
        Close();
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), m_decks[content.Name]});
        if (!Deck().DeckOpen || Deck().PairCount != content.Pairs || Deck().SourceFile != m_decks[content.Name])
            return false;
        ShowPairOne();
        return main->FQuestion->isVisible();
    }

    void ShowPairOne()
    {
        Deck().CurrentPairNo = 1;
        Deck().Redisplaying = true;
        main->FQuestion->HideWindow();
        Deck().Redisplaying = false;
        main->FQuestion->ShowWindow();
        QApplication::processEvents();
    }

    void Close()
    {
        if (main && main->FEditor && main->FEditor->isVisible())
            main->FEditor->BBCloseClick();
        if (Deck().DeckOpen)
            main->FileExitQAClick();
    }

    std::unique_ptr<TFMain> main;

private:
    // A plain deck saved as a rich one, its questions then given the content
    // and the deck saved again.
    QString MakeDeck(const TContent& content)
    {
        const QString plain = m_root.filePath(QStringLiteral("Decks/%1.qzs").arg(content.Name));
        const QString rich = m_root.filePath(QStringLiteral("Decks/%1.qzu").arg(content.Name));
        QByteArray pairs = "[Quorvane]\r\nIntroAudio=\r\n";
        for (int pair = 1; pair <= content.Pairs; ++pair) {
            const QByteArray n = QByteArray::number(pair);
            pairs += "Q" + n + "=Question " + n + "\r\nA" + n + "=Answer " + n + "\r\n";
        }
        WriteBenchFile(plain, pairs);
        OpenAsRichDeck(*main, plain, rich);
        TDeckDocuments& docs = DeckDocuments();
        StyleSheet& sheet = *docs.RVStyleQ;
        while (sheet.TextStyles.size() < 2)
            sheet.TextStyles.push_back(sheet.TextStyles.front());
        sheet.TextStyles[1].Style = {rvf::fsBold};
        while (sheet.ParaStyles.size() < 2)
            sheet.ParaStyles.push_back(sheet.ParaStyles.front());
        sheet.ParaStyles[1].FirstIndent = 20;
        for (int row = 0; row < (content.Pairs > 3 ? content.Pairs : 1); ++row) {
            TRVTableCellData& question = docs.DeckTable->Cell(row, pcQText);
            question.clear();
            content.Fill(question);
        }
        Deck().SourceChanged = true;
        main->FileExitQAClick();
        return rich;
    }

    QTemporaryDir m_root;
    std::map<std::string, QString> m_decks;
};

LargePairBench* Bench = nullptr;

bool OpenOrSkip(benchmark::State& state, const TContent& content)
{
    if (Bench->Open(content))
        return true;
    state.SkipWithError("the deck did not open");
    return false;
}

void BM_Shown(benchmark::State& state, const TContent* content)
{
    if (!OpenOrSkip(state, *content))
        return;
    for (auto _ : state)
        Bench->ShowPairOne();
    Bench->Close();
}

// A letter typed at the end of the question box on the question page: the
// editor copies the box into its twin and the spelling of both is marked.
void BM_TypedInto(benchmark::State& state, const TContent* content)
{
    if (!OpenOrSkip(state, *content))
        return;
    Bench->main->EditFileInQVClick();
    TFEditor* editor = Bench->main->FEditor;
    if (!editor || !editor->isVisible()) {
        state.SkipWithError("the editor did not open");
        return;
    }
    richview::RichEdit* box = editor->Question->QMemo;
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QApplication::processEvents();
    richview::Spelling().WaitForLiveChecks();
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_A);
        QApplication::processEvents();
        richview::Spelling().WaitForLiveChecks();
        QApplication::processEvents();
    }
    // What was typed is dropped, so that the next benchmark finds the deck as it was made.
    EditorState().PairEdited = false;
    Deck().DeckChanged = false;
    Bench->Close();
}

// Builds, lays out and draws every page of the deck as cards (question and
// answer side by side on 2 x 4 stock) or as a table.
void BM_Printed(benchmark::State& state, const TContent* content, bool cards)
{
    if (!OpenOrSkip(state, *content))
        return;
    TFMain& main = *Bench->main;
    const TSideRenderer render{
        [&main](int pairNo) { main.FormatQuestionText(pairNo); }, [&main](int pairNo) { main.FormatAnswerText(pairNo); }};
    TPrintOptions options = ReadPrintOptions(SetUp().PrintResult);
    options.CardStock = true;
    options.StockLayout = 4;
    options.CardStyle = csTextOnly;
    options.TwoPasses = false;
    ReadPrinterMetrics();
    TPrintState& print = PrintState();
    std::vector<int> pairs(size_t(content->Pairs));
    std::iota(pairs.begin(), pairs.end(), 1);
    QImage page(816, 1056, QImage::Format_RGB32);
    int pages = 0;
    for (auto _ : state) {
        richview::RichPrint& printer = *print.RVPrint1;
        // As the print commands set the print component up.
        if (cards) {
            BuildCardDocument(options, 1, pairs, render);
            printer.LeftMarginMM = printer.TopMarginMM = printer.RightMarginMM = printer.BottomMarginMM = 0;
        } else {
            BuildTableDocument(options, pairs, render);
            printer.DocumentMargins = QMargins();
            printer.FixedRowsPerPage = 0;
            printer.LeftMarginMM = printer.TopMarginMM = printer.RightMarginMM = printer.BottomMarginMM = 20;
        }
        printer.ColorMode = richview::PrintColorMode::BlackOnWhite;
        print.RVPrint1->AssignSource(&print.RichViewEdit4);
        pages = print.RVPrint1->FormatPages(QSizeF(8.5, 11));
        QPainter painter(&page);
        for (int p = 1; p <= pages; ++p)
            print.RVPrint1->DrawPage(painter, p);
    }
    state.counters["pages"] = pages;
    Deck().Redisplaying = false;
    Bench->Close();
}

void RegisterAll()
{
    for (const TContent& content : Contents()) {
        const std::string name = content.Name;
        const auto add = [&name](const char* what, auto&&... arguments) {
            benchmark::RegisterBenchmark((std::string(what) + name).c_str(), arguments...)->Unit(benchmark::kMillisecond);
        };
        if (content.Pairs == 3) {
            add("BM_Shown/", BM_Shown, &content);
            add("BM_TypedInto/", BM_TypedInto, &content);
        }
        add("BM_PrintedAsCards/", BM_Printed, &content, true);
        add("BM_PrintedAsTable/", BM_Printed, &content, false);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A pair of a few hundred cells, or tables ten deep, is shown and takes a
    // key in a few tens of milliseconds, as a page of text does; ten times
    // that content at most ten times the time; a deck prints in a few
    // milliseconds a pair.
    return RunWindowBenchmarks(argc, argv, Bench,
        {{"BM_Shown/", 60}, {"BM_TypedInto/", 60}, {"BM_Shown/Table1000", 200}, {"BM_TypedInto/Table1000", 200},
            {"BM_Shown/Paragraphs5000", 200}, {"BM_TypedInto/Paragraphs5000", 200}, {"BM_Printed", 400},
            {"BM_PrintedAsCards/Deck1000Tables", 4000}, {"BM_PrintedAsTable/Deck1000Tables", 4000}},
        [](int, char**) { RegisterAll(); });
}
