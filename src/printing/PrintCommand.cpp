/*
 * Runs the table and card print commands. Run loops over the options dialog; each round sets fixed
 * study settings for printing and builds one table into PrintState's RichViewEdit4. It then
 * formats that table into pages, previews or prints them, and restores the saved study settings.
 * Each side is rendered by the main window into the RichViewEdit3 scratch document and copied into
 * its cell. The print style sheet is copied from the deck's before the sides go in and adjusted
 * after. Card prints may take a question pass and an answer pass with a confirmation between them.
 * Pairs whose cards were cut are gathered across passes and reported at the end. PrintState's
 * PrintDialogAgain and PrintFromPreview flags decide what the next round of the loop does.
 */
#include "printing/PrintCommand.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/MediaFiles.h"
#include "deck/ParaBiDiMode.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/PictureFiles.h"
#include "printing/CardLayout.h"
#include "printing/PrintState.h"
#include "printing/PrinterSetup.h"
#include "printing/TFFilterP.h"
#include "printing/TFPrintPreview.h"
#include "printing/TFQVPrintCards.h"
#include "printing/TFQVPrintTables.h"
#include "printing/TableLayout.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"
#include "shell/WaitCursor.h"
#include "study/StudyState.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPrinter>
#include <QToolButton>

using namespace rvf;

namespace {

constexpr int QuietPreviewPairs = 200;
constexpr qint64 QuietPreviewBytes = 1000000;

// The print sheet starts as a copy of the deck's, so that each side copied in
// finds its own styles there and keeps their numbers.
void CopyPrintStyles()
{
    // Whole lists are replaced, so the extra table paragraph style and forced sizes a previous
    // print added are gone.
    StyleSheet& sheet = *PrintState().RVStylePrint;
    const StyleSheet& deck = *DeckDocuments().RVStyleQ;
    sheet.TextStyles = deck.TextStyles;
    sheet.ParaStyles = deck.ParaStyles;
    sheet.ListStyles = deck.ListStyles;
}

// The forced size, and for cards the centring of paragraph style 0, change
// the print sheet once the sides are in: changed before, the sides copied in
// would bring the deck's styles back as new ones beside them. Cards also get
// a left-aligned last paragraph style for their table, a copy of the deck's
// second-to-last one; returns its number.
int AdjustPrintStyles(bool cards)
{
    StyleSheet& sheet = *PrintState().RVStylePrint;
    const TDeckSetUp& s = SetUp();
    // Only a setting of 1 forces every text style to the chosen size.
    if (s.OriginalFontSize == 1)
        for (TFontInfo& style : sheet.TextStyles)
            style.Size = s.QPTFontSize;
    const size_t deckParas = DeckDocuments().RVStyleQ->ParaStyles.size();
    if (!cards || deckParas == 0 || sheet.ParaStyles.empty())
        return 0;
    // The source is picked by the deck's style count: with 5 deck paragraph styles style 3 is
    // copied, and with 1 style, style 0.
    TParaInfo last = sheet.ParaStyles[deckParas >= 2 ? deckParas - 2 : 0];
    last.Alignment = rvaLeft;
    last.Standard = false;
    sheet.ParaStyles.push_back(last);
    sheet.ParaStyles[0].Alignment = s.Center == 1 ? rvaCenter : rvaLeft;
    // The copy was pushed last, so its number is the size less one.
    return int(sheet.ParaStyles.size()) - 1;
}

// The cells of the sides the deck writes right to left. They are turned once
// the print sheet is adjusted: their right-to-left styles are copies of the
// sheet's, and copied earlier they would keep the deck's paragraph style 0
// rather than the centring the print options give it.
class TRightToLeftSides {
public:
    void Note(int row, int col, QChar side)
    {
        const TDeckSetUp& s = SetUp();
        // Only sides whose default direction setting is 1 are noted; cells are kept by row and
        // column so Turn can find them in the finished table.
        if ((side == u'Q' && s.DefaultBiDirQ == 1) || (side == u'A' && s.DefaultBiDirA == 1))
            m_cells.emplace_back(row, col);
    }
    void Turn(TRVTableItemInfo& table) const
    {
        for (const auto& [row, col] : m_cells)
            SetRichDataBiDiMode(table.Cell(row, col), rvbdRightToLeft);
    }

private:
    std::vector<std::pair<int, int>> m_cells;
};

// The side just rendered, in place of the cell's content.
void PlaceRenderedSide(TRVTableCellData& cell)
{
    // RenderSide must have run just before, leaving this side in the scratch document.
    ReplaceRichContent(DeckDocuments().RichViewEdit3, cell);
}

void RenderSide(const TSideRenderer& render, QChar side, int pairNo)
{
    const auto& renderer = side == u'Q' ? render.Question : render.Answer;
    if (renderer)
        renderer(pairNo);
    else
        DeckDocuments().RichViewEdit3.clear();
}

// The side in the current pair has nothing to show but a picture.
bool OnlyPicture(QChar side)
{
    const TDeckSession& deck = Deck();
    // A side with any text never counts. An empty question side also needs no choices; an empty
    // answer side needs no blanks and no answer code.
    if (!deck.SideTextEmpty)
        return false;
    if (side == u'Q')
        return deck.ChoiceCount == 0;
    return deck.BlankCount == 0 && DeckDocuments().CurrentPair.AnswerCode.isEmpty();
}

// The picture as a picture item of its own kind: JPEG data stays JPEG,
// anything else becomes a bitmap.
std::unique_ptr<TRVGraphicItemInfo> PictureItem(const QString& path, const QImage& image)
{
    auto item = std::make_unique<TRVGraphicItemInfo>();
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // JPEG data is told by its first two bytes, not by the file name. An unreadable file gives no
    // bytes and takes the bitmap branch, which encodes the already loaded image.
    if (bytes.startsWith("\xFF\xD8")) {
        item->Image = Picture{QByteArrayLiteral("TJPEGImage"), bytes};
    } else {
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        item->Image = Picture{QByteArrayLiteral("TBitmap"), bitmap};
    }
    return item;
}

// The card's two cells made one, as wide as the two.
void MergeCard(TRVTableItemInfo& table, int row, int textCol, const TCardGeometry& geometry)
{
    table.MergeCells(row, textCol, 2, 1);
    // The merged cell's padding is counted once: a card 300 wide with padding 10 gives a cell
    // width of 280.
    table.Cell(row, textCol).BestWidth = geometry.CardWidth - 2 * geometry.HPadding;
}

// The side's picture in the card's picture cell, sized to fit; the two cells
// of the card become one when the side has no picture or nothing else.
// Returns whether the picture took the side's place in the text cell.
bool PlaceCardPicture(TRVTableItemInfo& table, int row, int textCol, const TCardGeometry& geometry, QChar side)
{
    const bool alone = OnlyPicture(side);
    // A path is looked for only when the pair names a graphic file; no path, or a picture that
    // fails to load, gives a null image.
    const QString path = DeckDocuments().CurrentPair.GraphicFile.isEmpty() ? QString() : ValidateFile(QStringLiteral("BMP"));
    const platform::ShownPicture shown = path.isEmpty() ? platform::ShownPicture{} : platform::loadPictureFile(path);
    // With no picture the two halves merge, so the text spans the whole card.
    if (shown.image.isNull()) {
        MergeCard(table, row, textCol, geometry);
        return false;
    }
    const TPictureSize size = FitCardPicture(shown.image.width(), shown.image.height(), geometry, alone);
    auto item = PictureItem(path, shown.image);
    item->ImageWidth = size.Width;
    item->ImageHeight = size.Height;
    Document& scratch = DeckDocuments().RichViewEdit3;
    scratch.clear();
    scratch.appendItem(TCustomRVItemInfo::makeNonText(std::move(item), 0));
    // A picture-only side puts the picture in the text cell over the rendered side and then
    // merges; otherwise it goes to the picture cell beside the text.
    TRVTableCellData& cell = table.Cell(row, alone ? textCol : textCol + 1);
    cell.clear();
    CopyRichContent(scratch, cell);
    if (alone)
        MergeCard(table, row, textCol, geometry);
    // The caller notes no right-to-left cell when this is true, since the text cell then holds
    // only the picture.
    return alone;
}

// Asked between the two passes: on a printer the question pages go back in
// for their backs; printed to a file, nothing is turned over and the answers
// go to a file of their own.
bool AnswerPassAgreed(const QString& chosenFile)
{
    // An empty output file name means a real printer.
    if (chosenFile.isEmpty()) {
        const TCardMessage next = AnswerPassMessage();
        return platform::showMessage(next.Caption, next.Text, platform::MsgButtons::OKCancel, platform::MsgIcon::Warning)
            == platform::MsgAnswer::OK;
    }
    const QString answerFile = AnswerPassFile(chosenFile);
    // The existence check lets the message say the answer file will be replaced.
    const TCardMessage next = AnswerFileMessage(chosenFile, answerFile, QFileInfo::exists(answerFile));
    return platform::showMessage(next.Caption, next.Text, platform::MsgButtons::OKCancel) == platform::MsgAnswer::OK;
}

QSizeF PaperInches()
{
    return CurrentPrinter().paperRect(QPrinter::Inch).size();
}

} // namespace

// What the print dialog set up for the passes of a print.
struct TPassChoice {
    int FromPage = 0;
    int ToPage = 0;
    int Copies = 1;
};

void PrintPreviewWarning()
{
    TPrintState& state = PrintState();
    const TDeckSession& deck = Deck();
    // Decks of up to 200 pairs whose source file is at most 1,000,000 bytes count as OK with no
    // warning shown.
    if (deck.PairCount <= QuietPreviewPairs && QFileInfo(deck.SourceFile).size() <= QuietPreviewBytes) {
        state.WarningDlgResult = WarningResultOK;
        return;
    }
    state.WarningDlgResult = ShowWarning(wpPrintPreview, QStringLiteral("Generating Print Preview"),
        QStringLiteral("This operation may take some time for larger, more complex files. Please be patient. The "
                       "operation will begin when you click OK on this dialog."),
        true);
}

void BuildTableDocument(const TPrintOptions& options, const std::vector<int>& pairs, const TSideRenderer& render)
{
    CopyPrintStyles();
    Document& doc = PrintState().RichViewEdit4;
    doc.clear();
    const QStringList headings = TableHeadings(options.TableStyle);
    const std::vector<int> percents = TableColumnPercents(options.TableStyle);
    const int cols = int(headings.size());
    auto table = std::make_unique<TRVTableItemInfo>(int(pairs.size()) + 1, cols, doc);
    table->Color = clNone;
    // A negative width is a percentage: the table takes the full width and each cell its column's
    // share.
    table->BestWidth = -100;
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    table->PrintOptions = {rvtoRowsSplit, rvtoWhiteBackground};
    for (int c = 0; c < cols; ++c)
        table->setCellText(0, c, headings[c], 0);
    TRightToLeftSides rightToLeft;
    for (int r = 1; r <= int(pairs.size()); ++r) {
        const int pairNo = pairs[size_t(r - 1)];
        table->setCellText(r, 0, QString::number(pairNo), 0);
        for (int c = 1; c < cols; ++c) {
            // Any heading other than "Question" gives the answer side.
            const QChar side = headings[c] == u"Question" ? u'Q' : u'A';
            RenderSide(render, side, pairNo);
            PlaceRenderedSide(table->Cell(r, c));
            rightToLeft.Note(r, c, side);
        }
    }
    for (int r = 0; r < table->RowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            table->Cell(r, c).BestWidth = -percents[size_t(c)];
    const int tablePara = AdjustPrintStyles(false);
    rightToLeft.Turn(*table);
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), tablePara));
}

void BuildCardDocument(const TPrintOptions& options, int pass, const std::vector<int>& pairs, const TSideRenderer& render)
{
    CopyPrintStyles();
    TPrintState& state = PrintState();
    const TDeckSetUp& s = SetUp();
    Document& doc = state.RichViewEdit4;
    doc.clear();
    const TPrinterMetrics& m = state.Metrics;
    const TCardGeometry g
        = CardGeometry(options, s.XScale, s.YScale, {m.PrinterPageWidthIn, m.PrinterPageHeightIn}, int(pairs.size()));
    // Card positions come from these document margins; PrintCards sets the printer's own margins
    // to zero.
    state.RVPrint1->DocumentMargins = QMargins(g.LeftMargin, g.TopMargin, 0, 0);
    // A card is its cell: the stock's grid holds whatever the cards say.
    state.RVPrint1->FixedRowsPerPage = g.RowsPerPage;
    auto table = std::make_unique<TRVTableItemInfo>(g.Rows, g.Columns, doc);
    table->Color = clNone;
    table->BorderWidth = options.CardOutlines ? 1 : 0;
    table->CellBorderWidth = options.CardOutlines ? 1 : 0;
    // With no spacing the cells abut, so each card stays where the stock's grid puts it.
    table->BorderHSpacing = table->BorderVSpacing = 0;
    table->CellHSpacing = table->CellVSpacing = 0;
    table->CellHPadding = g.HPadding;
    table->CellVPadding = g.Padding;
    table->PrintOptions = {rvtoRowsSplit, rvtoWhiteBackground};
    const bool graphics = options.CardStyle == csWithGraphics;
    for (int r = 0; r < g.Rows; ++r) {
        for (int c = 0; c < g.Columns; ++c) {
            TRVTableCellData& cell = table->Cell(r, c);
            // With graphics the odd columns are the picture cells.
            cell.BestWidth = graphics && c % 2 == 1 ? g.PictureCellWidth : g.CellWidth;
            cell.BestHeight = g.CellHeight;
            cell.VAlign = s.CenterV == 1 ? rvcMiddle : rvcTop;
        }
    }
    TRightToLeftSides rightToLeft;
    for (int r = 0; r < g.Rows; ++r) {
        for (int k = 0; k < g.CardColumns; ++k) {
            const TCardContent content = CardContent(options, g.CardColumns, pass, r, k, int(pairs.size()));
            if (content.ListIndex == 0) {
                // An empty card is merged too, so every card with graphics is a single cell after
                // this loop.
                if (graphics)
                    MergeCard(*table, r, 2 * k, g);
                continue;
            }
            RenderSide(render, content.Side, pairs[size_t(content.ListIndex - 1)]);
            const int textCol = graphics ? 2 * k : k;
            PlaceRenderedSide(table->Cell(r, textCol));
            // A text cell that a picture-only side took over is not turned right to left.
            if (!graphics || !PlaceCardPicture(*table, r, textCol, g, content.Side))
                rightToLeft.Note(r, textCol, content.Side);
        }
    }
    const int tablePara = AdjustPrintStyles(true);
    rightToLeft.Turn(*table);
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), tablePara));
}

TPrintCommand::TPrintCommand(TFMain& main, TKind kind)
    : m_main(main)
    , m_kind(kind)
{
    // The renderers call back into the main window, so it must outlive this command.
    m_render.Question = [this](int pairNo) { m_main.FormatQuestionText(pairNo); };
    m_render.Answer = [this](int pairNo) { m_main.FormatAnswerText(pairNo); };
}

TPrintCommand::~TPrintCommand()
{
    // m_filter is null until Run creates it, so deleting it before then does nothing.
    delete m_filter;
}

void TPrintCommand::Run()
{
    TPrintState& state = PrintState();
    TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    // Choices print in their stored order.
    Study().MCOrder = {0, 1, 2, 3, 4, 5, 6};
    // Saved here and put back by PutBackStudyState after every round.
    m_pairNo = deck.CurrentPairNo;
    m_onePass = s.OnePass;
    m_numerical = s.Numerical;
    m_reverse = s.Reverse;
    m_qaMode = s.QAMode;
    // The answer window is preferred when both are visible; ShowWindowsAgain reopens whichever was
    // remembered.
    if (m_main.FAnswer && m_main.FAnswer->isVisible())
        m_studyWindow = m_main.FAnswer;
    else if (m_main.FQuestion && m_main.FQuestion->isVisible())
        m_studyWindow = m_main.FQuestion;

    state.PrintDialogAgain = true;
    state.PrintFromPreview = false;
    m_filter = new TFFilterP(&m_main);
    // Each command starts with every switch on and no excluded category.
    state.Filter.IncludeEverything();
    for (;;) {
        // A closed deck or a cleared PrintDialogAgain ends the command, reshowing the hidden
        // windows first.
        if (!state.PrintDialogAgain || !deck.DeckOpen) {
            ShowWindowsAgain();
            return;
        }
        int result = mrOk;
        // A round started from the preview's print goes straight to printing without the dialog.
        if (!state.PrintFromPreview)
            result = ShowOptionsDialog();
        // A deck closed during the dialog sends control back to the top, which ends the command.
        if (!deck.DeckOpen)
            continue;
        const bool fromPreview = state.PrintFromPreview;
        if (result == mrOk || result == TPrintOptionsDialog::PreviewResult) {
            // Only a preview choice made in the dialog previews; a round started from the preview
            // prints.
            const TOutput output
                = result == TPrintOptionsDialog::PreviewResult && !fromPreview ? TOutput::Preview : TOutput::Printer;
            ForPrinting();
            PrintOrPreview(output);
            // Cleared so the next round shows the options dialog again.
            if (fromPreview)
                state.PrintFromPreview = false;
        }
        // Runs after every round, including a cancelled dialog.
        PutBackStudyState();
    }
}

int TPrintCommand::ShowOptionsDialog()
{
    // The filter dialog is opened from inside the options dialog through this callback, and it
    // edits the filter that m_filter holds.
    const auto showFilter = [this] {
        m_filter->FormShow();
        platform::ExecDialog(*m_filter, nullptr);
    };
    if (m_kind == TKind::Cards) {
        TFQVPrintCards dialog(&m_main, showFilter);
        dialog.FormShow();
        return platform::ExecDialog(dialog, &m_main);
    }
    TFQVPrintTables dialog(&m_main, showFilter);
    dialog.FormShow();
    return platform::ExecDialog(dialog, &m_main);
}

void TPrintCommand::ForPrinting()
{
    ReadPrinterMetrics();
    TDeckSetUp& s = SetUp();
    // Printing uses equal mode, numerical order from pair 1, and no one-pass or reverse, whatever
    // the study settings were. Redisplaying stays set until ShowWindowsAgain clears it.
    s.QAMode = qmEqual;
    Deck().CurrentPairNo = 1;
    s.OnePass = 0;
    s.Numerical = 1;
    s.Reverse = 0;
    Deck().Redisplaying = true;
    HideWindows();
}

void TPrintCommand::PutBackStudyState()
{
    TDeckSetUp& s = SetUp();
    Deck().CurrentPairNo = m_pairNo;
    s.OnePass = m_onePass;
    s.Numerical = m_numerical;
    s.Reverse = m_reverse;
    s.QAMode = m_qaMode;
    Deck().OrderSetToNumerical = false;
}

void TPrintCommand::HideWindows()
{
    // The main window is shown again only if this command hid it.
    if (m_main.isVisible()) {
        m_main.hide();
        m_mainHidden = true;
    }
    for (TStudyWindow* window : {static_cast<TStudyWindow*>(m_main.FQuestion), static_cast<TStudyWindow*>(m_main.FAnswer)})
        if (window)
            window->HideWindow();
}

void TPrintCommand::ShowWindowsAgain()
{
    if (m_mainHidden)
        m_main.show();
    // The study window comes back only while a deck is open.
    if (m_studyWindow && Deck().DeckOpen)
        m_studyWindow->ShowWindow();
    Deck().Redisplaying = false;
}

void TPrintCommand::PrintOrPreview(TOutput output)
{
    if (m_kind == TKind::Tables)
        PrintTable(output);
    else
        PrintCards(output);
}

void TPrintCommand::FormatPages()
{
    richview::RichPrint& print = *PrintState().RVPrint1;
    print.AssignSource(&PrintState().RichViewEdit4);
    print.FormatPages(PaperInches());
}

void TPrintCommand::PrintTable(TOutput output)
{
    TPrintState& state = PrintState();
    const TPrintOptions options = ReadPrintOptions(SetUp().PrintResult);
    {
        const WaitCursor busy;
        // Cleared again by PutBackStudyState at the end of the round.
        Deck().OrderSetToNumerical = true;
        // Printing from the preview reuses the list the preview was built from, so the print keeps
        // the same order, shuffle included.
        if (!state.PrintFromPreview) {
            state.PairList = BuildPairList(state.Filter);
            if (options.RandomizeTable && state.PairList.size() >= 2)
                ShufflePairList(state.PairList);
        }
        BuildTableDocument(options, state.PairList, m_render);
        richview::RichPrint& print = *state.RVPrint1;
        // A table print clears the margins and fixed rows a card print may have left, and sets its
        // margins in millimetres instead.
        print.DocumentMargins = QMargins();
        print.FixedRowsPerPage = 0;
        CurrentPrinter().setPageOrientation(SetUp().PrintOrient == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
        print.LeftMarginMM = print.TopMarginMM = TableMarginMillimetres(options.TableMargin);
        print.ColorMode = richview::PrintColorMode::BlackOnWhite;
        FormatPages();
    }
    if (output == TOutput::Preview) {
        ShowPreview(true);
        return;
    }
    TPassChoice choice;
    // A table is always one pass with the print dialog's own choices.
    PrintPass(1, 1, choice);
}

void TPrintCommand::PrintCards(TOutput output)
{
    TPrintState& state = PrintState();
    const TPrintOptions options = ReadPrintOptions(SetUp().PrintResult);
    const int passes = options.TwoPasses ? 2 : 1;
    // A declined confirmation ends the command rather than reopening the dialog.
    if (!ConfirmCardPrint(options)) {
        state.PrintDialogAgain = false;
        return;
    }
    // PrintPass clears this when the print dialog is cancelled, which stops any later pass.
    state.PrintPassesRunning = true;
    TPassChoice choice;
    for (int pass = 1; pass <= passes; ++pass) {
        if ((output == TOutput::Printer && !state.PrintPassesRunning) || !Deck().DeckOpen)
            break;
        {
            const WaitCursor busy;
            // Both passes print the same pairs: the filter cannot change between them.
            if (pass == 1)
                state.PairList = BuildPairList(state.Filter);
            CurrentPrinter().setPageOrientation(CardStockOf(options).Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
            BuildCardDocument(options, pass, state.PairList, m_render);
            richview::RichPrint& print = *state.RVPrint1;
            // The printer's own margins are zero so that the document margins alone place the
            // cards.
            print.LeftMarginMM = print.TopMarginMM = print.RightMarginMM = print.BottomMarginMM = 0;
            print.ColorMode
                = options.CardOutlines ? richview::PrintColorMode::BlackOnWhite : richview::PrintColorMode::PrinterColors;
            FormatPages();
        }
        if (output == TOutput::Preview) {
            // Two-pass prints start from the options dialog, never from the preview.
            ShowPreview(passes == 1);
            // When PrintFromPreview is set on return from the preview, this round ends so Run's
            // next round prints the same list.
            if (state.PrintFromPreview)
                return;
            // Each pass of a two-pass preview is shown in turn.
            continue;
        }
        if (!PrintPass(pass, passes, choice))
            break;
    }
    // Runs after a break too, so cards cut on a first pass are still reported.
    TellCutCards();
}

bool TPrintCommand::ConfirmCardPrint(const TPrintOptions& options)
{
    const std::optional<TCardMessage> question = CardPrintConfirmation(options);
    // Each distinct question is asked once per command; accepted texts are remembered.
    if (!question || m_confirmed.contains(question->Text))
        return true;
    if (platform::showMessage(question->Caption, question->Text, platform::MsgButtons::OKCancel) != platform::MsgAnswer::OK)
        return false;
    m_confirmed.append(question->Text);
    return true;
}

void TPrintCommand::NoteCutCards(int pass, int firstPage, int lastPage)
{
    const TPrintState& state = PrintState();
    const TPrintOptions options = ReadPrintOptions(SetUp().PrintResult);
    const int cardColumns = CardStockOf(options).Columns;
    const int cellsPerCard = options.CardStyle == csWithGraphics ? 2 : 1;
    const int listed = int(state.PairList.size());
    for (int page = firstPage; page <= lastPage; ++page) {
        for (const richview::RichPrint::PlacedCell& cell : state.RVPrint1->PageCells(page)) {
            const TCardContent content = CardContent(options, cardColumns, pass, cell.Row, cell.Col / cellsPerCard, listed);
            if (cell.Cut && content.ListIndex > 0)
                m_cutPairs.insert(state.PairList[size_t(content.ListIndex - 1)]);
        }
    }
}

void TPrintCommand::TellCutCards()
{
    if (m_cutPairs.empty())
        return;
    const TCardMessage cut = CutCardsMessage(std::vector<int>(m_cutPairs.begin(), m_cutPairs.end()));
    // Cleared so that a later print in the same command reports only its own cuts.
    m_cutPairs.clear();
    platform::showMessage(cut.Caption, cut.Text);
}

bool TPrintCommand::PrintPass(int pass, int passes, TPassChoice& choice)
{
    TPrintState& state = PrintState();
    const richview::RichPrint& print = *state.RVPrint1;
    const int pages = print.PagesCount();
    // The print dialog is shown on the first pass only, and later passes reuse its choice.
    if (pass == 1) {
        const TPrintChoice asked = AskPrintDialog(pages, passes == 1);
        if (!asked.Confirmed || !Deck().DeckOpen) {
            state.PrintPassesRunning = false;
            state.PrintDialogAgain = true;
            return false;
        }
        choice = {asked.FromPage, asked.ToPage, asked.Copies};
        // A two-pass print with several copies needs an OK, and then prints one copy.
        if (passes == 2 && choice.Copies > 1) {
            const TCardMessage single = SingleCopyMessage();
            if (platform::showMessage(single.Caption, single.Text, platform::MsgButtons::OKCancel, platform::MsgIcon::Warning)
                != platform::MsgAnswer::OK) {
                state.PrintDialogAgain = true;
                return false;
            }
            choice.Copies = 1;
        }
    }
    // A start page of 0 means all pages; an end page below the start is raised to it, so pages 5
    // to 3 print page 5 only.
    const bool range = choice.FromPage > 0;
    const int firstPage = range ? choice.FromPage : 1;
    const int lastPage = range ? std::max(choice.ToPage, choice.FromPage) : pages;
    QPrinter& printer = CurrentPrinter();
    const QString chosenFile = printer.outputFileName();
    bool printed = false;
    {
        const WaitCursor busy;
        // The answer pass to a file writes its own file, and the chosen name is put back after
        // printing so the next print's question file keeps it.
        const bool answerFile = pass > 1 && !chosenFile.isEmpty();
        if (answerFile)
            printer.setOutputFileName(AnswerPassFile(chosenFile));
        printed = print.Print(printer, Deck().SourceFile, choice.Copies, firstPage, lastPage);
        if (answerFile)
            printer.setOutputFileName(chosenFile);
    }
    // Cut cards are noted only for pages actually printed.
    if (printed && m_kind == TKind::Cards)
        NoteCutCards(pass, firstPage, lastPage);
    if (!printed) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("The printer could not be started, so nothing was printed. Choose another printer with Setup."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        state.PrintDialogAgain = true;
        return false;
    }
    // Between passes the user must agree to go on; a cancel reopens the options dialog.
    if (pass < passes) {
        if (!AnswerPassAgreed(chosenFile)) {
            state.PrintDialogAgain = true;
            return false;
        }
        return true;
    }
    // After the last pass the command ends.
    state.PrintDialogAgain = false;
    return true;
}

void TPrintCommand::ShowPreview(bool printButton)
{
    TFPrintPreview& preview = *m_main.FPrintPreview;
    preview.FormShow(PrintState().RVPrint1.get());
    // The print button is hidden for two-pass card previews.
    preview.SpeedButton1->setVisible(printButton);
    platform::ExecDialog(preview, &m_main);
}
