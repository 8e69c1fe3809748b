// Reads untrusted bytes as an RVF stream, as fuzz_rvf does, and lays out and
// draws what was read the ways the program does: shown in a text document at
// a window's width, as the study windows and the editor show a side, and
// printed on Letter paper, once flowing down the pages as a table print and
// once in rows fixed per page as a card print. An input whose layout never
// ends shows as a timeout (run with -timeout).
#include "FuzzRvfInput.h"
#include "richview/RichPrint.h"
#include "richview/TextDocumentBridge.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

using namespace rvf;

namespace {

constexpr int WindowWidth = 612;
// Pages past this are formatted but not drawn: a long print is no fault, and
// drawing it all would only slow the search down.
constexpr int DrawnPages = 200;

void show(const Document& doc)
{
    QTextDocument shown;
    // As a text edit's document, laid out at the window's width while it is filled.
    shown.documentLayout();
    shown.setTextWidth(WindowWidth);
    richview::TextDocumentBridge bridge(doc.context().Sheet);
    bridge.show(doc, shown);
    // Asking the size finishes the layout.
    const QSizeF size = shown.size();
    QImage image(WindowWidth / 4, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    shown.drawContents(&painter, QRectF(QPointF(0, 0), size));
}

void print(const Document& doc, richview::RichPrint& print)
{
    print.AssignSource(&doc);
    const int pages = print.FormatPages(QSizeF(8.5, 11));
    const QSizeF page = print.PageSize();
    QImage image(int(page.width() / 8), int(page.height() / 8), QImage::Format_ARGB32_Premultiplied);
    for (int p = 1; p <= std::min(pages, DrawnPages); ++p) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.125, 0.125);
        print.DrawPage(painter, p);
    }
}

void render(const Document& doc)
{
    show(doc);

    // As a table of pairs prints.
    richview::RichPrint flowing;
    print(doc, flowing);

    // As cards print: the stock's margins are the document's, and each row is a card.
    richview::RichPrint cards;
    cards.LeftMarginMM = cards.TopMarginMM = cards.RightMarginMM = cards.BottomMarginMM = 0;
    cards.DocumentMargins = QMargins(18, 48, 0, 0);
    cards.FixedRowsPerPage = 5;
    cards.ColorMode = richview::PrintColorMode::BlackOnWhite;
    print(doc, cards);
}

} // namespace

// fontconfig loses a little memory on some font look-ups, which is none of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes out the arguments it knows, so it gets none of libFuzzer's.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    // Lives as long as the process: the text layout needs the application's fonts.
    static QGuiApplication* application = new QGuiApplication(qtArgc, qtArgv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Document doc(fuzzSheet(), fuzzrvf::optionsOf(data[0]));
    if (!fuzzrvf::readInput(doc, data, size))
        return 0;
    render(doc);
    return 0;
}
