/*
 * Runs the print commands from the main window from start to finish. Each test opens a deck
 * through the fixture, queues on modals a handler for each modal dialog in the order the command
 * will show them, scripts the answers to prompts and print dialogs on prompt, and triggers the
 * action. Afterwards it reads back the printed PDF, the table last built for printing, and the
 * cells RichPrint placed on each page. These are compared with CardGeometry, with the study state
 * taken before the print, and with word positions read from the PDF by pdftotext.
 */
#include "PrintFixture.h"

#include "deck/DeckDocuments.h"
#include "deck/Warnings.h"
#include "platform/gui/QtPrompt.h"
#include "printing/CardLayout.h"
#include "printing/PrintCommand.h"
#include "printing/TFFilterP.h"
#include "printing/TFPrintPreview.h"
#include "printing/TFQVPrintCards.h"
#include "printing/TFQVPrintTables.h"
#include "richview/RichPrintPreview.h"
#include "rvf/Table.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"
#include "support/StyledSides.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QToolButton>

#include <limits>
#include <map>

namespace {

using D = ModalDriver;

// The first table of the print editor, which holds the pass printed last.
const rvf::TRVTableItemInfo& PrintTable()
{
    return *PrintState().RichViewEdit4.firstTable();
}

// An OK from the print dialog, asking for the given number of copies.
platform::DialogResult Printed(int copies = 1)
{
    return {mrOk, {{PrintCopiesValue, copies}}};
}

// The print dialog shown as Qt's own on the program's printer; every other
// prompt goes to the script.
class QtPrintDialog final : public InFrontOfScript {
public:
    // Qt's own dialogs are registered on a real prompt, which takes only the print dialog.
    explicit QtPrintDialog(ScriptedPrompt& script)
        : InFrontOfScript(script)
    {
        RegisterPrinterDialogs(m_real);
    }
    platform::DialogResult dialog(const platform::DialogRequest& request) override
    {
        return request.name == PrintDialogName ? m_real.dialog(request) : InFrontOfScript::dialog(request);
    }

private:
    platform::QtPrompt m_real;
};

// Whether Qt's print dialog, its options shown, lets the user choose pages.
bool OffersPageChoice(QPrintDialog& dialog)
{
    // Opens the dialog's options so that the page range choices can be shown at all.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().startsWith(QStringLiteral("&Options >>")))
            button->click();
    const auto offered = [&dialog](const char* name) {
        const auto* choice = dialog.findChild<QRadioButton*>(QLatin1String(name));
        EXPECT_NE(choice, nullptr) << name;
        return choice && choice->isVisibleTo(&dialog) && choice->isEnabled();
    };
    // Either widget name counts, as Qt's dialog names its range choice in more than one way; once
    // the first is offered, the second is not looked at.
    return offered("printRange") || offered("pagesRadioButton");
}

// Chooses pages from first to last in Qt's print dialog, as a user would.
void ChoosePages(QPrintDialog& dialog, int first, int last)
{
    // Finds the range widgets by their object names and sets both ends of the range.
    dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->click();
    dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(first);
    dialog.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(last);
}

void PressPrint(QPrintDialog& dialog)
{
    // Presses the dialog's OK button, which prints.
    ModalDriver::press(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
}

class PrintCommand : public PrintFixture {
protected:
    // Sides of a numbered deck read "Question number n" and "Answer number n", as the checks below
    // look for them.
    void openNumbers(int count = 3) { deck = open(QStringLiteral("Numbers.qzs"), numberedPairs(count)); }

    // The study state a print must leave as it found it.
    struct StudyShape {
        // Current pair, pass and order choices and study mode, compared as a whole.
        int pair, onePass, numerical, reverse, mode;
        bool operator==(const StudyShape&) const = default;
    };
    static StudyShape studyShape()
    {
        const TDeckSetUp& s = ::SetUp();
        return {Deck().CurrentPairNo, s.OnePass, s.Numerical, s.Reverse, s.QAMode};
    }
    // After a print the study windows are shown again, and neither redisplay nor numerical order
    // is left set.
    void expectStudyAsBefore(const StudyShape& before) const
    {
        EXPECT_EQ(studyShape(), before);
        EXPECT_TRUE(main->isVisible());
        EXPECT_TRUE(main->FQuestion->isVisible());
        EXPECT_FALSE(Deck().Redisplaying);
        EXPECT_FALSE(Deck().OrderSetToNumerical);
    }
    // While a print runs the windows are hidden and the pairs taken in order from the first.
    void expectPrinting() const
    {
        EXPECT_FALSE(main->isVisible());
        EXPECT_FALSE(main->FQuestion->isVisible());
        EXPECT_TRUE(Deck().Redisplaying);
        EXPECT_EQ(::SetUp().QAMode, qmEqual);
        EXPECT_EQ(Deck().CurrentPairNo, 1);
    }
    // Sets choices that a print must put back.
    void unusualStudy()
    {
        ::SetUp().OnePass = 1;
        ::SetUp().Numerical = 0;
        ::SetUp().Reverse = 1;
    }

    QString deck;
};

} // namespace

TEST_F(PrintCommand, ATablePrintsEveryPairAndPutsTheStudyBack)
{
    openNumbers();
    unusualStudy();
    const StudyShape before = studyShape();
    ASSERT_TRUE(main->FQuestion->isVisible());
    // Presses OK in the table options; the scripted print dialog then answers with one copy.
    modals.then([](QWidget& w) {
        auto& dialog = D::as<TFQVPrintTables>(w);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Tables from File NUMBERS.QZS"));
        D::press(dialog.OKBtn);
    });
    prompt.expectDialog(PrintDialogName, Printed());
    main->PrintTables->trigger();

    expectStudyAsBefore(before);
    EXPECT_FALSE(PrintState().PrintDialogAgain);
    EXPECT_EQ(printedPages(), 1);
    const QString text = printedText();
    for (const char* expected : {"Pair", "Question", "Answer", "Question number 1", "Answer number 3"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // A heading row and three pairs; the first column of each pair's row holds its number.
    EXPECT_EQ(PrintTable().RowCount(), 4);
    EXPECT_EQ(PrintTable().cellText(2, 0), QStringLiteral("2"));
}

TEST_F(PrintCommand, ClosingAfterAPrintSavesWhatTheLearnerKeeps)
{
    const struct {
        const char* name;
        QAction* print;
        std::function<void(QWidget&)> options;
        bool edited;
        std::function<void()> close;
    } cases[] = {
        {"tables, an edit, then Exit This Q&A File", main->PrintTables,
            [](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).OKBtn); }, true, [this] { main->FileExitQA->trigger(); }},
        // The program's end closes the deck last; it is refused while edits are unsaved.
        {"cards, then Exit", main->PrintCards, [](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); }, false,
            [this] { EXPECT_TRUE(main->close()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = env.path(QStringLiteral("Decks/Numbers.qzd"));
        // The study data file is removed so that the check below can only read what this close
        // wrote.
        QFile::remove(data);
        openNumbers();
        if (c.edited) {
            // Edits the first question and marks the deck changed, so that closing asks to save.
            DeckDocuments().DeckTable->Cell(0, pcQText).setParagraph(u"Edited question", 1);
            Deck().DeckChanged = true;
        }
        modals.then(c.options);
        if (c.print == main->PrintCards)
            prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::OK);
        prompt.expectDialog(PrintDialogName, Printed()).whileShown([this] {
            // On a desktop the print dialog belongs to the main window, which
            // the print has hidden, and its native window is made before it
            // shows: the main window's other windows get native windows too.
            QPrintDialog dialog(&CurrentPrinter(), main.get());
            dialog.winId();
        });
        c.print->trigger();
        ASSERT_TRUE(QFile::exists(pdf));
        ASSERT_TRUE(main->FQuestion->isVisible());
        ASSERT_FALSE(main->FAnswer->isVisible()) << "the answer window has never been shown";

        // A minute passes, which the data file must record as 60 seconds of study today.
        env.clock.advanceMs(60'000);
        // Yes saves the edit before the deck closes.
        if (c.edited)
            prompt.expectMessage(ApplicationTitle, platform::MsgAnswer::Yes, QStringLiteral("Some unsaved edits"));
        c.close();
        EXPECT_FALSE(main->SessionOpen());
        // The deck file keeps the edited question only when the edit was saved.
        EXPECT_EQ(TestEnvironment::readFile(deck).contains("Q1=Edited question\r\n"), c.edited);
        EXPECT_TRUE(TestEnvironment::readFile(data).contains("DayStudySeconds0=   60\r\n"));
        EXPECT_TRUE(prompt.allAnswered());
        QFile::remove(pdf);
    }
}

TEST_F(PrintCommand, ClosingThePreviewGoesBackToTheOptionsJustChosen)
{
    openNumbers();
    const StudyShape before = studyShape();
    modals.then([](QWidget& w) {
        auto& dialog = D::as<TFQVPrintTables>(w);
        // Item 1 of the style group prints questions only; the margin is in tenths of an inch.
        dialog.RGStyle->Item(1)->setChecked(true);
        dialog.SEBottomMargin->setValue(9);
        D::press(dialog.BBPreview);
    });
    modals.then([this](QWidget& w) {
        auto& preview = D::as<TFPrintPreview>(w);
        expectPrinting();
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page 1 of 1"));
        EXPECT_TRUE(preview.SpeedButton1->isVisibleTo(&preview));
        EXPECT_FALSE(preview.SBFirst->isEnabled());
        EXPECT_FALSE(preview.SBNext->isEnabled());
        EXPECT_EQ(PrintTable().ColCount(), 2) << "questions only";
        // Margin 9 tenths of an inch: 23 mm.
        EXPECT_EQ(PrintState().RVPrint1->LeftMarginMM, 23);
        EXPECT_TRUE(testsupport::saveScreenshot(preview, QStringLiteral("TFPrintPreview"), QStringLiteral("table")));
        EXPECT_TRUE(testsupport::saveScreenshot(preview, QStringLiteral("TFPrintPreview"), QStringLiteral("table-200"), 2));
        preview.reject();
    });
    // Closing the preview brings the options dialog back with the values just set.
    modals.then([](QWidget& w) {
        auto& dialog = D::as<TFQVPrintTables>(w);
        EXPECT_EQ(dialog.RGStyle->ItemIndex(), 1);
        EXPECT_EQ(dialog.SEBottomMargin->value(), 9);
        D::press(dialog.BBCancel);
    });
    main->PrintTables->trigger();

    expectStudyAsBefore(before);
    EXPECT_FALSE(QFile::exists(pdf)) << "nothing printed";
    // The options chosen are kept in PrintResult although nothing was printed.
    EXPECT_EQ(::SetUp().PrintResult, QStringLiteral("2001000900002000"));
}

TEST_F(PrintCommand, ThePreviewPagesThroughALongTable)
{
    // 150 pairs give a table of at least three pages.
    openNumbers(150);
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).BBPreview); });
    modals.then([](QWidget& w) {
        auto& preview = D::as<TFPrintPreview>(w);
        const int pages = PrintState().RVPrint1->PagesCount();
        ASSERT_GE(pages, 3);
        const QString last = QStringLiteral(" of ") + QString::number(pages);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page 1") + last);
        preview.SBNext->click();
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page 2") + last);
        EXPECT_TRUE(preview.SBFirst->isEnabled());
        EXPECT_TRUE(preview.SBNext->isEnabled());
        // On the last page, Next and Last are disabled.
        preview.SBLast->click();
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page ") + QString::number(pages) + last);
        EXPECT_FALSE(preview.SBNext->isEnabled());
        EXPECT_FALSE(preview.SBLast->isEnabled());
        preview.SBPrevious->click();
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page ") + QString::number(pages - 1) + last);
        preview.SBFirst->click();
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page 1") + last);
        EXPECT_FALSE(preview.SBPrevious->isEnabled());
        preview.reject();
    });
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).BBCancel); });
    main->PrintTables->trigger();
}

TEST_F(PrintCommand, PrintInThePreviewPrintsTheOrderPreviewed)
{
    // A deck this small brings the range settings down first.
    prompt.expectMessage(QStringLiteral("Low/High Range Settings Changed"), platform::MsgAnswer::OK);
    openNumbers(2);
    modals.then([](QWidget& w) {
        auto& dialog = D::as<TFQVPrintTables>(w);
        dialog.CBTableRandom->setChecked(true);
        D::press(dialog.BBPreview);
    });
    modals.then([](QWidget& w) {
        auto& preview = D::as<TFPrintPreview>(w);
        // Two randomized pairs always trade places.
        EXPECT_EQ(PrintState().PairList, (std::vector<int>{2, 1}));
        // SpeedButton1 is the preview's Print button.
        D::press(preview.SpeedButton1);
    });
    prompt.expectDialog(PrintDialogName, Printed());
    main->PrintTables->trigger();

    const QString text = printedText();
    // Pair 2 is printed before pair 1, in the order shown in the preview.
    EXPECT_LT(text.indexOf(QStringLiteral("Question number 2")), text.indexOf(QStringLiteral("Question number 1")))
        << text.toStdString();
    EXPECT_GE(text.indexOf(QStringLiteral("Question number 2")), 0);
    // Printing from the preview is not left marked once the command ends.
    EXPECT_FALSE(PrintState().PrintFromPreview);
}

TEST_F(PrintCommand, ACancelledPrintDialogGoesBackToTheOptions)
{
    openNumbers();
    // The first options handler presses OK, and the print dialog is cancelled; the options come
    // back and are cancelled by the second.
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).OKBtn); });
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).BBCancel); });
    prompt.expectDialog(PrintDialogName, {mrCancel, {}});
    main->PrintTables->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(main->FQuestion->isVisible());
}

TEST_F(PrintCommand, APrinterThatCannotStartIsToldAndLeadsBackToTheOptions)
{
    openNumbers();
    // A PDF file in a folder that does not exist cannot be started.
    CurrentPrinter().setOutputFileName(env.path(QStringLiteral("no such folder/printed.pdf")));
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).OKBtn); });
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).BBCancel); });
    prompt.expectDialog(PrintDialogName, Printed())
        .expectMessage(ApplicationTitle, platform::MsgAnswer::OK, QStringLiteral("nothing was printed"));
    main->PrintTables->trigger();
    EXPECT_TRUE(main->FQuestion->isVisible());
    EXPECT_FALSE(Deck().Redisplaying);
}

TEST_F(PrintCommand, TheFilterDropsPairsFromThePrint)
{
    openNumbers();
    // Every type excluded: the table keeps only its heading row.
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).BBSelectOutputFilter); });
    modals.then([](QWidget& w) {
        auto& filter = D::as<TFFilterP>(w);
        // Excludes every type in the filter dialog before it is closed.
        filter.BBExcludeTypesClick();
        D::press(filter.BBClose);
    });
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).OKBtn); });
    prompt.expectDialog(PrintDialogName, Printed());
    main->PrintTables->trigger();
    EXPECT_EQ(PrintTable().RowCount(), 1);
    const QString text = printedText();
    EXPECT_TRUE(text.contains(QStringLiteral("Pair")));
    EXPECT_FALSE(text.contains(QStringLiteral("Question number")));

    // The next print command starts with every pair again.
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintTables>(w).OKBtn); });
    prompt.expectDialog(PrintDialogName, Printed());
    main->PrintTables->trigger();
    // A new command starts with a filter that passes every pair again.
    EXPECT_EQ(PrintTable().RowCount(), 4);
}

TEST_F(PrintCommand, TwoPassCardsPrintEachAnswerBehindItsQuestion)
{
    deck = open(QStringLiteral("Five.qzs"), numberedPairs(5));
    const StudyShape before = studyShape();
    modals.then([](QWidget& w) {
        auto& dialog = D::as<TFQVPrintCards>(w);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Cards from File FIVE.QZS"));
        // Item 1 chooses two passes, and size 4 is the 2 x 4 stock, whose cards are checked below.
        dialog.RGCardOptions->Item(1)->setChecked(true);
        dialog.RBFullSheet->setChecked(true);
        dialog.CBSize->setCurrentIndex(4);
        dialog.CBCutLines->setChecked(true);
        D::press(dialog.OKBtn);
    });
    // Printed to a file, the answers go to a file of their own beside it.
    const QString answers = env.path(QStringLiteral("printed-answers.pdf"));
    // The prompts in order: the two-pass question, the print dialog asking for two copies, the
    // single copy message, and the answer-pass message that names both files.
    prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK)
        .expectDialog(PrintDialogName, Printed(2))
        .expectMessage(QStringLiteral("Continue With Two-Pass Printing Operation"), platform::MsgAnswer::OK,
            QStringLiteral("only a single copy of the cards can be printed in one operation."))
        .expectMessage(QStringLiteral("Continue With Answer Pass"), platform::MsgAnswer::OK,
            QStringLiteral("The question pages have been printed to the file \"") + pdf
                + QStringLiteral("\". So that they are kept, the answer pages will be printed to a file of their own: \"")
                + answers + QStringLiteral("\".\n\nPress OK"));
    main->PrintCards->trigger();

    expectStudyAsBefore(before);
    // After the answer pass the printer writes to the file that was chosen again.
    EXPECT_EQ(CurrentPrinter().outputFileName(), pdf);
    // The chosen file keeps the question pass.
    EXPECT_EQ(printedPages(), 1);
    // The first line of the text: the first row of cards.
    const QString questions = printedText().section(u'\n', 0, 0);
    EXPECT_LT(questions.indexOf(QStringLiteral("Question number 1")), questions.indexOf(QStringLiteral("Question number 2")))
        << questions.toStdString();
    EXPECT_FALSE(printedText().contains(QStringLiteral("Answer number")));
    // The answer file holds the answer pass: three rows, the answers of pairs 2 and 1 first.
    pdf = answers;
    EXPECT_EQ(printedPages(), 1);
    const rvf::TRVTableItemInfo& table = PrintTable();
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.cellText(0, 0), QStringLiteral("Answer number 2"));
    EXPECT_EQ(table.cellText(0, 1), QStringLiteral("Answer number 1"));
    EXPECT_TRUE(table.cellText(2, 0).isEmpty());
    EXPECT_EQ(table.cellText(2, 1), QStringLiteral("Answer number 5"));
    const auto cells = PrintState().RVPrint1->PageCells(1);
    ASSERT_EQ(cells.size(), 6u);
    // 2 x 4 stock cards are 768 / 2 = 384 wide and 832 / 4 = 208 tall.
    EXPECT_EQ(cells[0].Rect, QRect(24, 112, 384, 208)) << "2 x 4 stock: 0.25 inch in, 1.167 inch down";
    EXPECT_EQ(cells[1].Rect, QRect(408, 112, 384, 208));
    const QString line = printedText().section(u'\n', 0, 0);
    EXPECT_LT(line.indexOf(QStringLiteral("Answer number 2")), line.indexOf(QStringLiteral("Answer number 1")))
        << line.toStdString();
}

// An answer file left by an earlier print is named before it is replaced;
// Cancel keeps it and goes back to the options.
TEST_F(PrintCommand, AnAnswerFileThatExistsIsNamedBeforeItIsReplaced)
{
    openNumbers();
    ::SetUp().PrintResult = QStringLiteral("0011040500002000");
    const QString answers = env.writeFile(QStringLiteral("printed-answers.pdf"), "kept");
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
    // Cancel at the answer-pass message leads back to the options, which are cancelled.
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBCancel); });
    prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK)
        .expectDialog(PrintDialogName, Printed())
        .expectMessage(QStringLiteral("Continue With Answer Pass"), platform::MsgAnswer::Cancel,
            QStringLiteral("It takes the place of the file of that name."));
    main->PrintCards->trigger();
    EXPECT_EQ(printedPages(), 1);
    // The answer pass never ran, so the old file still holds "kept".
    EXPECT_EQ(env.readFile(answers), "kept");
}

// Qt's own print dialog lets the user choose pages on one pass only; on two
// passes, where the answers must fall behind every question, it offers none
// and both files get every page, though the printer comes to it with the
// pages chosen for the one-pass print before. Twelve pairs on 2 x 4 stock:
// three pages side by side on one pass, two pages a pass on two.
TEST_F(PrintCommand, QtsPrintDialogOffersPagesOnOnePassOnly)
{
    deck = open(QStringLiteral("Twelve.qzs"), numberedPairs(12));
    const QString answers = env.path(QStringLiteral("printed-answers.pdf"));
    // The real print dialog is used from here to the end of the test.
    const QtPrintDialog dialogs(prompt);
    const struct {
        const char* name;
        QString printResult;
        bool offered;
        // Twelve pairs on 2 x 4 stock give three pages on one pass and two a pass on two.
        int pages; // in each file, pages 2 to 2 chosen where offered
    } cases[] = {
        {"one pass", QStringLiteral("0201040500002000"), true, 1},
        {"two passes", QStringLiteral("0011040500002000"), false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        QFile::remove(answers);
        ::SetUp().PrintResult = c.printResult;
        const bool twoPasses = ReadPrintOptions(c.printResult).TwoPasses;
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
        // The real dialog comes to the test as a modal.
        modals.then([&c](QWidget& w) {
            auto& dialog = D::as<QPrintDialog>(w);
            EXPECT_EQ(OffersPageChoice(dialog), c.offered);
            if (c.offered)
                ChoosePages(dialog, 2, 2);
            PressPrint(dialog);
        });
        // Only two passes show these messages.
        if (twoPasses) {
            prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK)
                .expectMessage(QStringLiteral("Continue With Answer Pass"), platform::MsgAnswer::OK);
        }
        main->PrintCards->trigger();

        EXPECT_TRUE(prompt.allAnswered());
        // On two passes the range is set back to every page, though the case before left a page
        // range on the printer.
        EXPECT_EQ(CurrentPrinter().printRange(), c.offered ? QPrinter::PageRange : QPrinter::AllPages);
        EXPECT_EQ(printedPages(), c.pages);
        if (c.offered) {
            EXPECT_TRUE(printedText().contains(QStringLiteral("Question number 5")));
            EXPECT_FALSE(printedText().contains(QStringLiteral("Question number 4")));
        }
        if (twoPasses) {
            // Reads the answer file, then points back at the question file for the next case.
            pdf = answers;
            EXPECT_EQ(printedPages(), c.pages);
            pdf = env.path(QStringLiteral("printed.pdf"));
        }
    }
}

// Pages a print dialog gives for two passes are printed on both: what the
// dialog chose is what is printed.
TEST_F(PrintCommand, PagesGivenForTwoPassesArePrintedOnBoth)
{
    deck = open(QStringLiteral("Twelve.qzs"), numberedPairs(12));
    ::SetUp().PrintResult = QStringLiteral("0011040500002000");
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
    prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK)
        .expectDialog(PrintDialogName, {mrOk, {{PrintFromPageValue, 2}, {PrintToPageValue, 2}, {PrintCopiesValue, 1}}})
        .expectMessage(QStringLiteral("Continue With Answer Pass"), platform::MsgAnswer::OK);
    main->PrintCards->trigger();
    EXPECT_EQ(printedPages(), 1);
    EXPECT_TRUE(printedText().contains(QStringLiteral("Question number 9")));
    pdf = env.path(QStringLiteral("printed-answers.pdf"));
    EXPECT_EQ(printedPages(), 1);
    EXPECT_TRUE(printedText().contains(QStringLiteral("Answer number 9")));
}

TEST_F(PrintCommand, ATwoPassPreviewShowsTheQuestionsThenTheAnswers)
{
    openNumbers();
    ::SetUp().PrintResult = QStringLiteral("0011040500002000");
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBPreview); });
    modals.then([](QWidget& w) {
        auto& preview = D::as<TFPrintPreview>(w);
        // The preview of two passes hides its Print button.
        EXPECT_FALSE(preview.SpeedButton1->isVisibleTo(&preview)) << "two passes print from the options dialog";
        EXPECT_EQ(PrintTable().cellText(0, 0), QStringLiteral("Question number 1"));
        EXPECT_EQ(PrintTable().cellText(0, 1), QStringLiteral("Question number 2"));
        EXPECT_TRUE(testsupport::saveScreenshot(preview, QStringLiteral("TFPrintPreview"), QStringLiteral("cards")));
        preview.reject();
    });
    // Closing the question preview shows the answer pass, mirrored.
    modals.then([](QWidget& w) {
        D::as<TFPrintPreview>(w);
        EXPECT_EQ(PrintTable().cellText(0, 0), QStringLiteral("Answer number 2"));
        EXPECT_EQ(PrintTable().cellText(0, 1), QStringLiteral("Answer number 1"));
        // Closing the answer preview leads back to the options.
        static_cast<QDialog&>(w).reject();
    });
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBCancel); });
    prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK);
    main->PrintCards->trigger();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommand, CancellingTheOneSideQuestionEndsTheCommand)
{
    openNumbers();
    const StudyShape before = studyShape();
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
    prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::Cancel,
        QStringLiteral("You have selected Print One Side on Avery 5389 style (1 x 2) card stock."));
    main->PrintCards->trigger();
    expectStudyAsBefore(before);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintCommand, OneSideOnlyIsAskedOncePerCommand)
{
    openNumbers();
    // After the preview: its Print button, or closing it and OK in the options dialog.
    const std::function<void()> afterPreview[] = {
        [this] { modals.then([](QWidget& w) { D::press(D::as<TFPrintPreview>(w).SpeedButton1); }); },
        [this] {
            modals.then([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
            modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
        },
    };
    for (const auto& then : afterPreview) {
        QFile::remove(pdf);
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBPreview); });
        then();
        prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::OK).expectDialog(PrintDialogName, Printed());
        main->PrintCards->trigger();
        // The third pair was printed.
        EXPECT_TRUE(printedText().contains(QStringLiteral("Question number 3")));
    }
}

TEST_F(PrintCommand, CardsWithGraphicsGiveAPictureAloneTheWholeCard)
{
    QImage picture(400, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QDir().mkpath(env.path(QStringLiteral("Decks")));
    picture.save(env.path(QStringLiteral("Decks/wide.png")));
    // A deck this small brings the range settings message first.
    prompt.expectMessage(QStringLiteral("Low/High Range Settings Changed"), platform::MsgAnswer::OK);
    open(QStringLiteral("Pictures.qzs"),
        "Q1=<BMP>wide.png%\r\nA1=Only words\r\nQ2=<BMP>wide.png%Words and a picture\r\nA2=Answer two\r\n");
    // One pass on 2 x 5 stock, cards with graphics.
    ::SetUp().PrintResult = QStringLiteral("1001050500002000");
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
    prompt.expectDialog(PrintDialogName, Printed());
    main->PrintCards->trigger();

    const rvf::TRVTableItemInfo& table = PrintTable();
    // Two cards a row, each a text column and a picture column.
    ASSERT_EQ(table.ColCount(), 4);
    // Pair 1's question is a picture alone: one merged cell with the picture.
    EXPECT_EQ(table.Cell(0, 0).ColSpan(), 2);
    // The merged cell holds the picture as its first item.
    const auto* alone = table.Cell(0, 0).item(0).as<rvf::TRVGraphicItemInfo>();
    ASSERT_NE(alone, nullptr);
    // The card: 672 / 2 / 2 - 2 x 19 = 130 per cell, inner 92; the whole card allows 1.8 x 92 wide.
    EXPECT_EQ(alone->ImageWidth, 166);
    EXPECT_EQ(alone->ImageHeight, 41);
    // Pair 1's answer has no picture: its text spans the card.
    EXPECT_EQ(table.Cell(0, 2).ColSpan(), 2);
    EXPECT_EQ(table.cellText(0, 2), QStringLiteral("Only words"));
    // Pair 2's question has both: text left, picture right.
    EXPECT_EQ(table.Cell(1, 0).ColSpan(), 1);
    EXPECT_NE(table.Cell(1, 1).item(0).as<rvf::TRVGraphicItemInfo>(), nullptr);
    EXPECT_EQ(printedPages(), 1);
}

// A word of a printed PDF page and where it stands, in points from the page's top left corner.
struct PrintedWord {
    QString text;
    QRectF box;
};

// The words of every page of the printed file, read back from it.
std::vector<std::vector<PrintedWord>> printedWords(const QString& pdf)
{
    // Runs pdftotext with word boxes on the file, writing its output to standard output.
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageOrWord(
        QStringLiteral(R"re((<page )|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<std::vector<PrintedWord>> pages;
    for (const QRegularExpressionMatch& m : pageOrWord.globalMatch(html)) {
        // Each page tag starts a new page, and each word joins the page opened last; words before
        // the first page are dropped.
        if (!m.captured(1).isEmpty()) {
            pages.emplace_back();
        } else if (!pages.empty()) {
            const QPointF from(m.captured(2).toDouble(), m.captured(3).toDouble());
            const QPointF to(m.captured(4).toDouble(), m.captured(5).toDouble());
            pages.back().push_back({m.captured(6), QRectF(from, to)});
        }
    }
    return pages;
}

TEST_F(PrintCommand, CardsKeepTheirPlacesOnEveryStockWhateverTheyHold)
{
    // Eleven pairs with words of their own on each side; pair 2 is a choice
    // pair far too long for any card.
    constexpr int Pairs = 11;
    QByteArray lines;
    const QByteArray longText = QByteArray("a very long sentence about rivers and their deltas ").repeated(12);
    for (int n = 1; n <= Pairs; ++n) {
        const QByteArray number = QByteArray::number(n);
        // Pair 2 is a multiple choice pair whose every part repeats a long sentence twelve times;
        // the other pairs are single words such as Qnum5.
        lines += n == 2 ? "Q2=<MC1>One " + longText + "<MC2>Two " + longText + "<MC3>Three " + longText + "%Which? " + longText
                + "\r\nA2=<FIB>50%Both " + longText + "\r\n"
                        : "Q" + number + "=Qnum" + number + "\r\nA" + number + "=Anum" + number + "\r\n";
    }
    deck = open(QStringLiteral("Stock.qzs"), lines);
    // One pass on each stock (card margin 0.20 inch), and one card per page.
    const QStringList stocks{QStringLiteral("0201000500002000"), QStringLiteral("0201010500002000"),
        QStringLiteral("0201020500002000"), QStringLiteral("0201030500002000"), QStringLiteral("0201040500002000"),
        QStringLiteral("0201050500002000"), QStringLiteral("0200000500002000")};
    // PDF points at 72 per inch, against layout pixels at 96.
    constexpr double PointsPerPixel = 72.0 / 96;
    for (const QString& printResult : stocks) {
        SCOPED_TRACE(printResult.toStdString());
        QFile::remove(pdf);
        ::SetUp().PrintResult = printResult;
        const TPrintOptions options = ReadPrintOptions(printResult);
        const TCardStock& stock = CardStockOf(options);
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
        if (stock.Columns == 1)
            prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::OK);
        prompt.expectDialog(PrintDialogName, Printed());
        // Pair 2 does not fit the smaller cards of 2 x 4 and 2 x 5 stock even shrunk.
        if (stock.RowsPerPage >= 4)
            prompt.expectMessage(QStringLiteral("Cards Cut"), platform::MsgAnswer::OK, QStringLiteral("pair 2 did not fit"));
        main->PrintCards->trigger();

        // The geometry is worked out again from the printer's page, as the print did.
        const TPrinterMetrics& paper = PrintState().Metrics;
        const TCardGeometry g = CardGeometry(
            options, ::SetUp().XScale, ::SetUp().YScale, {paper.PrinterPageWidthIn, paper.PrinterPageHeightIn}, Pairs);
        // Pages needed: rows rounded up, 11 pairs on 5 rows giving 3.
        const int pages = (Pairs + stock.RowsPerPage - 1) / stock.RowsPerPage;
        ASSERT_EQ(printedPages(), pages);
        const std::vector<std::vector<PrintedWord>> words = printedWords(pdf);
        ASSERT_EQ(int(words.size()), pages);
        for (int page = 1; page <= pages; ++page) {
            // Each card at its place of the stock's grid, and every word printed inside a card.
            const auto cells = PrintState().RVPrint1->PageCells(page);
            std::vector<QRectF> cards;
            for (const auto& cell : cells) {
                // The cell's row on its own page.
                const int place = cell.Row % stock.RowsPerPage;
                // The card on the stock's grid: margins plus whole cards, each cell with its
                // padding on both sides.
                const QRect card(g.LeftMargin + cell.Col * (g.CellWidth + 2 * g.Padding),
                    g.TopMargin + place * (g.CellHeight + 2 * g.Padding), g.CellWidth + 2 * g.Padding,
                    g.CellHeight + 2 * g.Padding);
                EXPECT_EQ(cell.Row / stock.RowsPerPage + 1, page) << cell.Row;
                EXPECT_EQ(cell.Rect, card) << cell.Row << " " << cell.Col;
                // Turned into points and widened by a point on every side for rounding in the PDF.
                cards.push_back(QRectF(card.topLeft() * PointsPerPixel, card.size() * PointsPerPixel).adjusted(-1, -1, 1, 1));
                const int pairNo = cell.Row + 1;
                const QString own = (cell.Col == 0 ? QStringLiteral("Qnum") : QStringLiteral("Anum")) + QString::number(pairNo);
                const auto printed = std::find_if(words[size_t(page - 1)].begin(), words[size_t(page - 1)].end(),
                    [&own](const PrintedWord& word) { return word.text == own; });
                // Pair 2 is cut short, so its words are not looked for.
                if (pairNo != 2) {
                    ASSERT_NE(printed, words[size_t(page - 1)].end()) << own.toStdString();
                    EXPECT_TRUE(cards.back().contains(printed->box)) << own.toStdString();
                }
            }
            // Each page is full but the last, which holds the pairs left over.
            EXPECT_EQ(int(cells.size()), std::min(stock.RowsPerPage, Pairs - (page - 1) * stock.RowsPerPage) * stock.Columns);
            // No word may print outside a card.
            for (const PrintedWord& word : words[size_t(page - 1)])
                EXPECT_TRUE(
                    std::any_of(cards.begin(), cards.end(), [&word](const QRectF& card) { return card.contains(word.box); }))
                    << page << " " << word.text.toStdString();
        }
    }

    // The preview shows the same cards.
    ::SetUp().PrintResult = stocks[5];
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBPreview); });
    modals.then([](QWidget& w) {
        auto& preview = D::as<TFPrintPreview>(w);
        EXPECT_EQ(preview.windowTitle(), QStringLiteral("Page 1 of 3"));
        EXPECT_TRUE(
            testsupport::saveScreenshotsAtTwoScales(preview, QStringLiteral("TFPrintPreview"), QStringLiteral("cards-2x5")));
        preview.reject();
    });
    modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBCancel); });
    main->PrintCards->trigger();
}

// Takes the message about cards cut short in front of the script, and counts it.
class CutCardsTold final : public InFrontOfScript {
public:
    using InFrontOfScript::InFrontOfScript;
    // Answers the cut-cards message OK itself and passes every other message on to the script.
    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        if (request.caption != QStringLiteral("Cards Cut"))
            return InFrontOfScript::message(request);
        ++told;
        return platform::MsgAnswer::OK;
    }
    int told = 0;
};

// Cards with graphics stand on the stock's cards at the chosen scale and card
// margin, as text-only cards do: a side whose two cells are merged (no
// picture, or a picture alone) spans its card and no more, and a column of
// the table that only merged cells cover is as wide as the others. Where
// the widest margins leave a cell of the card no room, the card still keeps
// its place, no cell is given a width of 0 or less (read as "automatic" or
// as a percentage of the table), and what is cut short is told.
TEST_F(PrintCommand, CardsWithGraphicsStandWhereTextOnlyCardsStand)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QDir().mkpath(env.path(QStringLiteral("Decks")));
    picture.save(env.path(QStringLiteral("Decks/leaf.png")));
    // Pictures in the questions only: with text beside them, and alone; the
    // last question's text is cut short where the margins leave it no room.
    const QByteArray leaves
        = "Q1=<BMP>leaf.png%Which?\r\nA1=Oak\r\nQ2=<BMP>leaf.png%\r\nA2=Elm\r\nQ3=<BMP>leaf.png%Which?\r\nA3=Ash\r\n"
          "Q4=<BMP>leaf.png%\r\nA4=Yew\r\n"
          "Q5=<BMP>leaf.png%Which of these trees has leaves like the ones in this picture, and where does it grow best?\r\n"
          "A5=Fir\r\n";
    // A deck of text only, and one with pictures alone and beside text.
    const std::pair<QString, QByteArray> decks[]
        = {{QStringLiteral("Words.qzs"), numberedPairs(5)}, {QStringLiteral("Leaves.qzs"), leaves}};
    constexpr int Pairs = 5;
    constexpr int OnePerPage = -1;
    struct Case {
        QPageSize::PageSizeId paperSize;
        int margin;
        int layout;
        int xScale;
        bool twoPasses;
    };
    std::vector<Case> cases;
    const struct {
        int margin;
        std::vector<int> layouts;
        std::vector<int> xScales;
    } settings[] = {
        {5, {4, 5}, {100, 60, 50}},
        // The widest margins, where a half card of the smallest cards has no room inside.
        {45, {OnePerPage, 0, 1, 2, 3, 4, 5}, {60, 50}},
        {50, {OnePerPage, 0, 1, 2, 3, 4, 5}, {60, 50}},
    };
    // On A4 each half card rounds on its own where the whole card does not.
    for (const QPageSize::PageSizeId paperSize : {QPageSize::Letter, QPageSize::A4})
        for (const auto& [margin, layouts, xScales] : settings)
            for (const int layout : layouts)
                for (const int xScale : xScales)
                    for (const bool twoPasses : {false, true})
                        cases.push_back({paperSize, margin, layout, xScale, twoPasses});
    // A pass as printed: its cells page by page, and the narrowest cell width its table asks for.
    struct Pass {
        // Each cell with the page it printed on.
        std::vector<std::pair<int, richview::RichPrint::PlacedCell>> cells;
        int narrowest = 0;
    };
    CutCardsTold cut(prompt);
    int cutPrints = 0;
    for (const auto& [name, lines] : decks) {
        deck = open(name, lines);
        for (const Case& c : cases) {
            CurrentPrinter().setPageSize(QPageSize(c.paperSize));
            SCOPED_TRACE(QStringLiteral("%1 on %2, layout %3 at %4 %, margin %5, %6")
                             .arg(name, QPageSize::name(c.paperSize))
                             .arg(c.layout)
                             .arg(c.xScale)
                             .arg(c.margin)
                             .arg(c.twoPasses ? QStringLiteral("two passes") : QStringLiteral("one pass"))
                             .toStdString());
            TPrintOptions options;
            options.CardStyle = csWithGraphics;
            options.TwoPasses = c.twoPasses;
            options.CardStock = c.layout != OnePerPage;
            options.StockLayout = std::max(c.layout, 0);
            options.XOffset = -10;
            options.CardMargin = c.margin;
            options.CardOutlines = true;
            ::SetUp().PrintResult = CardPrintResult(DefaultPrintResult, options);
            ::SetUp().XScale = c.xScale;
            const TCardStock& stock = CardStockOf(options);
            QFile::remove(pdf);
            std::vector<Pass> passes;
            // Keeps the pass now held by RichPrint. It is called while the answer-pass message is
            // shown, for the question pass, and after the command, so a two-pass print keeps two
            // passes and a one-pass print one.
            const auto keepPass = [&passes] {
                Pass pass;
                const richview::RichPrint& print = *PrintState().RVPrint1;
                for (int page = 1; page <= print.PagesCount(); ++page)
                    for (const auto& cell : print.PageCells(page))
                        pass.cells.emplace_back(page, cell);
                const rvf::TRVTableItemInfo& table = PrintTable();
                pass.narrowest = std::numeric_limits<int>::max();
                // Covered cells lie under a merged cell and ask for no width of their own.
                for (int row = 0; row < table.RowCount(); ++row)
                    for (int col = 0; col < table.ColCount(); ++col)
                        if (!table.Cell(row, col).isCovered())
                            pass.narrowest = std::min(pass.narrowest, table.Cell(row, col).BestWidth);
                passes.push_back(pass);
            };
            modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
            if (c.twoPasses) {
                prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK)
                    .expectDialog(PrintDialogName, Printed())
                    .expectMessage(QStringLiteral("Continue With Answer Pass"), platform::MsgAnswer::OK)
                    .whileShown(keepPass);
            } else {
                if (stock.Columns == 1)
                    prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::OK);
                prompt.expectDialog(PrintDialogName, Printed());
            }
            // Counts only the cut messages of this print.
            cut.told = 0;
            main->PrintCards->trigger();
            keepPass();
            EXPECT_TRUE(prompt.allAnswered());

            // Where the stock's cards stand, as text-only cards print them.
            TPrintOptions textOnly = options;
            textOnly.CardStyle = csTextOnly;
            const TPrinterMetrics& paper = PrintState().Metrics;
            const TCardGeometry g
                = CardGeometry(textOnly, c.xScale, 100, {paper.PrinterPageWidthIn, paper.PrinterPageHeightIn}, Pairs);
            const int cardWidth = g.CardWidth;
            const int cardHeight = g.CellHeight + 2 * g.Padding;
            const auto stockCard = [&](int row, int column) {
                return QRect(
                    g.LeftMargin + column * cardWidth, g.TopMargin + row % stock.RowsPerPage * cardHeight, cardWidth, cardHeight);
            };
            // Two columns on two passes pair the cards up: 5 pairs need 3 rows. Otherwise each
            // pair takes a row.
            const int rows = c.twoPasses && stock.Columns == 2 ? (Pairs + 1) / 2 : Pairs;
            bool anyCut = false;
            for (size_t pass = 0; pass < passes.size(); ++pass) {
                EXPECT_GE(passes[pass].narrowest, 1) << "pass " << pass + 1;
                std::map<std::pair<int, int>, QRect> cards;
                std::map<std::pair<int, int>, int> cellsOfCard;
                for (const auto& [page, cell] : passes[pass].cells) {
                    anyCut = anyCut || cell.Cut;
                    // Each card takes two table columns, so Col / 2 is the card's column.
                    ++cellsOfCard[{cell.Row, cell.Col / 2}];
                    // A printed cell never crosses into its neighbour's card.
                    EXPECT_EQ(cell.Row / stock.RowsPerPage + 1, page) << "pass " << pass + 1;
                    EXPECT_TRUE(stockCard(cell.Row, cell.Col / 2).contains(cell.Rect))
                        << "pass " << pass + 1 << " cell " << cell.Row << "," << cell.Col;
                    // The card is the union of its printed cells, and must equal the stock's card.
                    cards[{cell.Row, cell.Col / 2}] |= cell.Rect;
                }
                ASSERT_EQ(int(cards.size()), rows * stock.Columns) << "pass " << pass + 1;
                // The odd pair's empty partner is one card, outlined as a text-only card is.
                if (c.twoPasses && stock.Columns == 2) {
                    // The odd pair's empty partner is in column 1 on pass 1 and column 0 on the
                    // mirrored pass 2, as one merged cell.
                    EXPECT_EQ((cellsOfCard[{rows - 1, pass == 0 ? 1 : 0}]), 1) << "pass " << pass + 1;
                }
                for (const auto& [place, card] : cards) {
                    const auto [row, column] = place;
                    EXPECT_EQ(card, stockCard(row, column)) << "pass " << pass + 1 << " card " << row << "," << column;
                }
            }
            // One message for each print that cut anything, and none where nothing was cut.
            EXPECT_EQ(cut.told, anyCut ? 1 : 0);
            cutPrints += cut.told;
        }
    }
    EXPECT_GT(cutPrints, 0) << "nothing was cut short, not even at the widest margins";
    // The preview shows the same cards: the last deck on 2 x 5 stock, one
    // pass, at a normal margin and at the widest on A4.
    const struct {
        QString shot;
        QPageSize::PageSizeId paperSize;
        int margin;
        int xScale;
    } previews[] = {
        {QStringLiteral("cards-graphics-2x5"), QPageSize::Letter, 5, 60},
        {QStringLiteral("cards-graphics-2x5-margin50"), QPageSize::A4, 50, 50},
    };
    for (const auto& shown : previews) {
        CurrentPrinter().setPageSize(QPageSize(shown.paperSize));
        ::SetUp().XScale = shown.xScale;
        TPrintOptions options;
        options.CardStyle = csWithGraphics;
        options.CardStock = true;
        options.StockLayout = 5;
        options.XOffset = -10;
        options.CardMargin = shown.margin;
        options.CardOutlines = true;
        ::SetUp().PrintResult = CardPrintResult(DefaultPrintResult, options);
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBPreview); });
        modals.then([&shown](QWidget& w) {
            auto& preview = D::as<TFPrintPreview>(w);
            EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(preview, QStringLiteral("TFPrintPreview"), shown.shot));
            preview.reject();
        });
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBCancel); });
        main->PrintCards->trigger();
    }
    // Back to Letter for the tests after this one.
    CurrentPrinter().setPageSize(QPageSize(QPageSize::Letter));
}

// A teacher's formatting of a side's first paragraph prints as it shows:
// pair 1's question centred on its card or in its cell, its answer indented;
// pair 2 plain beside them for comparison.
TEST_F(PrintCommand, CardsAndTablesPrintEachSideAsItIsFormatted)
{
    deck = open(QStringLiteral("Styled.qzs"), "Q1=Centred\r\nA1=Indented\r\nQ2=Plain\r\nA2=Plainanswer\r\nQ3=Q3\r\nA3=A3\r\n");
    using namespace testsupport;
    // Twice the second paragraph's indent, so that the indent cannot be mistaken for it.
    constexpr int Indent = 2 * SecondParagraphIndent;
    styleSide(1, pcQText, centredParagraph());
    styleSide(1, pcAText, indentedParagraph(Indent));
    constexpr double PointsPerPixel = 72.0 / 96;
    const struct {
        const char* name;
        QAction* command;
        QString printResult;
    } cases[] = {
        {"cards side by side on 2 x 4 stock", main->PrintCards, QStringLiteral("0201040500002000")},
        {"a table of questions and answers", main->PrintTables, QStringLiteral("0201000500002000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        ::SetUp().PrintResult = c.printResult;
        // Both options dialogs are taken through their shared type.
        modals.then([](QWidget& w) { D::press(D::as<TPrintOptionsDialog>(w).OKBtn); });
        prompt.expectDialog(PrintDialogName, Printed());
        c.command->trigger();

        const std::vector<std::vector<PrintedWord>> pages = printedWords(pdf);
        ASSERT_FALSE(pages.empty());
        const auto box = [&pages](const char* text) {
            for (const PrintedWord& word : pages[0])
                if (word.text == QLatin1String(text))
                    return word.box;
            ADD_FAILURE() << text << " was not printed";
            return QRectF();
        };
        // The centred question stands in the middle of its card or cell.
        const int questionCol = c.command == main->PrintCards ? 0 : 1;
        const int firstPairRow = c.command == main->PrintCards ? 0 : 1;
        const auto cells = PrintState().RVPrint1->PageCells(1);
        const auto cell = std::find_if(cells.begin(), cells.end(),
            [&](const auto& placed) { return placed.Row == firstPairRow && placed.Col == questionCol; });
        ASSERT_NE(cell, cells.end());
        // The centred word's middle lies within 3 points of its cell's middle.
        EXPECT_NEAR(box("Centred").center().x(), cell->Rect.center().x() * PointsPerPixel, 3);
        // The centred word starts more than 10 points right of the plain one.
        EXPECT_GT(box("Centred").left(), box("Plain").left() + 10);
        // The indented answer starts its indent further right than the plain one.
        EXPECT_NEAR(box("Indented").left() - box("Plainanswer").left(), Indent * PointsPerPixel, 2);
    }
}

// Cards of a deck written right to left are centred or not as the card
// dialog says, whatever the deck's own centring, which the study windows give
// the deck's first paragraph style, was before. One pass on 2 x 4 stock: the
// question and the answer side by side.
TEST_F(PrintCommand, RightToLeftCardsAreCentredAsTheDialogSays)
{
    deck = open(QStringLiteral("Leftward.qzs"), "Q1=Kestrel\r\nA1=Heron\r\nQ2=Q2\r\nA2=A2\r\nQ3=Q3\r\nA3=A3\r\n");
    ::SetUp().DefaultBiDirQ = 1;
    ::SetUp().DefaultBiDirA = 1;
    ::SetUp().PrintResult = QStringLiteral("0201040500002000");
    constexpr double PointsPerPixel = 72.0 / 96;
    constexpr int Padding = 19; // the card margin of 0.20 inch
    const struct {
        bool deckCentred;
        bool printCentred;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "deck centred " << c.deckCentred << ", printed centred " << c.printCentred);
        QFile::remove(pdf);
        ::SetUp().Center = c.deckCentred ? 1 : 0;
        // The question window gives the deck's first paragraph style its centring, as the deck's
        // own centring says.
        main->FQuestion->ShowWindow();
        modals.then([&c](QWidget& w) {
            auto& dialog = D::as<TFQVPrintCards>(w);
            // The card dialog starts from the deck's centring and is then set as the case asks.
            EXPECT_EQ(dialog.CBCenterH->isChecked(), c.deckCentred);
            dialog.CBCenterH->setChecked(c.printCentred);
            D::press(dialog.OKBtn);
        });
        prompt.expectDialog(PrintDialogName, Printed());
        main->PrintCards->trigger();

        const std::vector<std::vector<PrintedWord>> pages = printedWords(pdf);
        ASSERT_FALSE(pages.empty());
        const auto cells = PrintState().RVPrint1->PageCells(1);
        for (const auto& [text, col] : {std::pair{"Kestrel", 0}, std::pair{"Heron", 1}}) {
            SCOPED_TRACE(text);
            const auto word = std::find_if(pages[0].begin(), pages[0].end(),
                [text](const PrintedWord& printed) { return printed.text == QLatin1String(text); });
            const auto cell = std::find_if(
                cells.begin(), cells.end(), [col](const auto& placed) { return placed.Row == 0 && placed.Col == col; });
            ASSERT_NE(word, pages[0].end());
            ASSERT_NE(cell, cells.end());
            // Centred in its card, or at the card's right edge, where right-to-left text starts.
            if (c.printCentred)
                EXPECT_NEAR(word->box.center().x(), cell->Rect.center().x() * PointsPerPixel, 3);
            else
                EXPECT_NEAR(word->box.right(), (cell->Rect.x() + cell->Rect.width() - Padding) * PointsPerPixel, 3);
        }
    }
}

TEST_F(PrintCommand, PrinterSetupIsOfferedWithoutADeck)
{
    openNumbers();
    prompt.expectDialog(PrinterSetupDialogName, {mrOk, {}});
    main->PrinterSetup1->trigger();
    // Closing the deck leaves printer setup enabled, but nothing to print.
    main->FileExitQAClick();
    EXPECT_TRUE(main->PrinterSetup1->isEnabled());
    EXPECT_FALSE(main->PrintTables->isEnabled());
    EXPECT_FALSE(main->PrintCards->isEnabled());
}

TEST_F(PrintCommand, OnlyLargeDecksAreWarnedAboutBeforeAPreview)
{
    openNumbers();
    TDeckSession& session = Deck();
    struct Case {
        int pairs;
        QByteArray bytes;
        const char* enabled;
        bool asked;
    };
    // More than 200 pairs or more than 1,000,000 bytes brings the warning, unless the fourth place
    // of the enable string is 0.
    const Case cases[] = {
        {200, QByteArray(1000000, 'x'), "1111111111", false},
        {201, QByteArray(10, 'x'), "1111111111", true},
        {10, QByteArray(1000001, 'x'), "1111111111", true},
        {201, QByteArray(10, 'x'), "1110111111", false},
    };
    for (const Case& c : cases) {
        session.PairCount = c.pairs;
        session.SourceFile = env.writeFile(QStringLiteral("Big.qzs"), c.bytes);
        ProgramSettings().WarningDlgEnable = QString::fromLatin1(c.enabled);
        if (c.asked)
            prompt.expectDialog(WarningDialogName, {WarningResultCancel, {}});
        // Reset before each call, so that only a shown warning can set Cancel.
        PrintState().WarningDlgResult = WarningResultOK;
        PrintPreviewWarning();
        EXPECT_EQ(PrintState().WarningDlgResult, c.asked ? WarningResultCancel : WarningResultOK) << c.pairs;
    }
    EXPECT_TRUE(prompt.allAnswered());
    // Puts back the session's real file and pair count.
    session.SourceFile = deck;
    session.PairCount = 3;
}

TEST_F(PrintCommand, OutlinedCardsPrintOnlyTheCardsOutlined)
{
    constexpr int Pairs = 12;
    deck = open(QStringLiteral("Outlined.qzs"), numberedPairs(Pairs));
    // One pass with card outlines on stocks of two and one column, and one card per page.
    for (const QString& printResult : {QStringLiteral("0201050500002010"), QStringLiteral("0201040500002010"),
             QStringLiteral("0201000500002010"), QStringLiteral("0200000500002010")}) {
        SCOPED_TRACE(printResult.toStdString());
        QFile::remove(pdf);
        ::SetUp().PrintResult = printResult;
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
        if (CardStockOf(ReadPrintOptions(printResult)).Columns == 1)
            prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::OK);
        prompt.expectDialog(PrintDialogName, Printed());
        main->PrintCards->trigger();

        const int pages = PrintState().RVPrint1->PagesCount();
        ASSERT_EQ(printedPages(), pages);
        for (int page = 1; page <= pages; ++page) {
            QRect cards;
            for (const auto& cell : PrintState().RVPrint1->PageCells(page))
                cards |= cell.Rect;
            // Every line printed is a card's, the last row's bottom edge included.
            const QImage printed = printedPicture(page);
            ASSERT_FALSE(printed.isNull());
            // The union of the page's cells, widened by 2 pixels for the outline's own width, in
            // the same pixels as the rendered page.
            const QRect ink = cards.adjusted(-2, -2, 2, 2);
            int outside = 0;
            for (int y = 0; y < printed.height(); ++y)
                for (int x = 0; x < printed.width(); ++x)
                    outside += qGray(printed.pixel(x, y)) < 128 && !ink.contains(x, y);
            EXPECT_EQ(outside, 0) << "page " << page;
        }
    }
}

TEST_F(PrintCommand, CardsScaledSmallerFillThePage)
{
    struct Case {
        QString printResult;
        int yScale;
        int pairs;
        int rowsPerPage;
    };
    const Case cases[] = {
        {QStringLiteral("0201050500002000"), 100, 12, 5}, // 2 x 5 stock as it is
        {QStringLiteral("0201050500002000"), 50, 10, 10}, // half-height cards: ten rows on one page
        {QStringLiteral("0201050500002000"), 50, 25, 10}, // and two pages and a half
        {QStringLiteral("0201050500002000"), 60, 12, 8}, // eight rows, not eight and a third
        {QStringLiteral("0201000500002000"), 66, 7, 3}, // 1 x 2 stock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printResult.toStdString() + " at " + std::to_string(c.yScale) + " %");
        deck = open(QStringLiteral("Scaled%1.qzs").arg(c.pairs), numberedPairs(c.pairs));
        QFile::remove(pdf);
        ::SetUp().PrintResult = c.printResult;
        ::SetUp().YScale = c.yScale;
        modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
        const TPrintOptions options = ReadPrintOptions(c.printResult);
        if (CardStockOf(options).Columns == 1)
            prompt.expectMessage(QStringLiteral("One Side Only?"), platform::MsgAnswer::OK);
        prompt.expectDialog(PrintDialogName, Printed());
        main->PrintCards->trigger();

        const TPrinterMetrics& paper = PrintState().Metrics;
        const TCardGeometry g
            = CardGeometry(options, 100, c.yScale, {paper.PrinterPageWidthIn, paper.PrinterPageHeightIn}, c.pairs);
        const int pages = (c.pairs + c.rowsPerPage - 1) / c.rowsPerPage;
        ASSERT_EQ(printedPages(), pages);
        for (int page = 1; page <= pages; ++page) {
            const auto cells = PrintState().RVPrint1->PageCells(page);
            // Each page holds its rows, or the rows left over, times the cards in a row.
            EXPECT_EQ(int(cells.size()), std::min(c.rowsPerPage, c.pairs - (page - 1) * c.rowsPerPage) * g.CardColumns);
            for (const auto& cell : cells) {
                EXPECT_EQ(cell.Row / c.rowsPerPage + 1, page) << cell.Row;
                // Each row starts a whole card's height, padding included, below the one above it.
                EXPECT_EQ(cell.Rect.top(), g.TopMargin + cell.Row % c.rowsPerPage * (g.CellHeight + 2 * g.Padding)) << cell.Row;
                // No card runs past the bottom of Letter paper.
                EXPECT_LE(cell.Rect.bottom(), 11 * 96) << cell.Row;
            }
            const QString text = printedText(page, page);
            const int last = std::min(page * c.rowsPerPage, c.pairs);
            // The page's last pair is followed by a newline or a space, so that Question number 1
            // is not found inside Question number 12.
            EXPECT_TRUE(text.contains(QStringLiteral("Question number %1\n").arg(last))
                || text.contains(QStringLiteral("Question number %1 ").arg(last)))
                << text.toStdString();
        }
    }
}

TEST_F(PrintCommand, CardsCutShortAreNamedOnceAfterThePrint)
{
    // Nine pairs printed large; the question of pair 2, the answer of pair 5
    // and both sides of pair 7 are far too long for any card.
    const QByteArray longText = QByteArray("a very long sentence about rivers and their deltas ").repeated(40);
    QByteArray lines;
    for (int n = 1; n <= 9; ++n) {
        const QByteArray number = QByteArray::number(n);
        const bool longQuestion = n == 2 || n == 7;
        const bool longAnswer = n == 5 || n == 7;
        lines += "Q" + number + "=Question " + number + " " + (longQuestion ? longText : QByteArray()) + "\r\nA" + number
            + "=Answer " + number + " " + (longAnswer ? longText : QByteArray()) + "\r\n";
    }
    deck = open(QStringLiteral("Long.qzs"), lines);
    ::SetUp().OriginalFontSize = 1;
    ::SetUp().QPTFontSize = 24;
    struct Case {
        const char* name;
        QString printResult;
        platform::DialogResult printed;
        QString named; // empty: nothing is told
    };
    const Case cases[] = {
        {"two passes", QStringLiteral("0011040500002000"), Printed(), QStringLiteral("pairs 2, 5 and 7 did not fit")},
        {"both sides side by side", QStringLiteral("0201050500002000"), Printed(),
            QStringLiteral("pairs 2, 5 and 7 did not fit")},
        {"the second page alone", QStringLiteral("0201050500002000"),
            {mrOk, {{PrintFromPageValue, 2}, {PrintToPageValue, 2}, {PrintCopiesValue, 1}}},
            QStringLiteral("pair 7 did not fit")},
        {"the preview", QStringLiteral("0201050500002000"), {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetUp().PrintResult = c.printResult;
        // The preview case opens the preview, closes it and cancels the options: a preview tells
        // nothing.
        if (c.named.isEmpty()) {
            modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBPreview); });
            modals.then([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
            modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).BBCancel); });
        } else {
            modals.then([](QWidget& w) { D::press(D::as<TFQVPrintCards>(w).OKBtn); });
        }
        if (ReadPrintOptions(c.printResult).TwoPasses) {
            prompt.expectMessage(QStringLiteral("Print Entire File"), platform::MsgAnswer::OK)
                .expectDialog(PrintDialogName, c.printed)
                .expectMessage(QStringLiteral("Continue With Answer Pass"), platform::MsgAnswer::OK);
        } else if (!c.named.isEmpty()) {
            prompt.expectDialog(PrintDialogName, c.printed);
        }
        // Only a print ends in one cut-cards message, naming every cut pair of what was printed.
        if (!c.named.isEmpty())
            prompt.expectMessage(QStringLiteral("Cards Cut"), platform::MsgAnswer::OK, c.named);
        main->PrintCards->trigger();
        EXPECT_TRUE(prompt.allAnswered());
    }
}
