#include "EditorFixture.h"

#include "deck/DeckDocuments.h"
#include "deck/ProductInfo.h"
#include "editor/AnswerPage.h"
#include "editor/EditorPanel.h"
#include "editor/FormatToolBar.h"
#include "editor/PairStore.h"
#include "editor/QuestionPage.h"
#include "editor/QuickDeckPage.h"
#include "editor/TFCopyPair.h"
#include "richview/RichEdit.h"
#include "rvf/RVFStream.h"
#include "support/RichDocuments.h"

#include <QPushButton>
#include <QTextBlock>

#include <optional>

// The style sheet a rich deck is saved with holds what its cells use.

namespace {

using platform::MsgAnswer;

class RichDeckStyles : public EditorFixture {
protected:
    RichDeckStyles()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }
    // A rich deck of numbered pairs, written by the close as a save under a new name writes it.
    QString richDeck()
    {
        open(writeDeck(QStringLiteral("Styled.qzs"), NumberedPairs(3)));
        return closeAsRich();
    }
    // The open deck, closed and written as a rich deck beside it.
    QString closeAsRich()
    {
        const QString rich = env.path(QStringLiteral("Decks/Styled.qzu"));
        Deck().SourceFile = rich;
        Deck().IsRichSource = true;
        Deck().SourceChanged = true;
        main->FileExitQAClick();
        return rich;
    }
    static rvf::StyleSheet sheetOnDisk(const QString& rich)
    {
        rvf::Document doc(MakeDeckStyleSheet());
        EXPECT_TRUE(rvf::ReadRVFFile(doc, rich));
        return doc.styleSheet();
    }
    // The question of pair 1 takes the size change and is stored by the move to pair 2.
    static void resizeFirstQuestion(TFEditor& editor, int points)
    {
        editor.TPanel1->BBStart->click();
        richview::RichEdit* box = editor.Question->QMemo;
        box->selectAll();
        formatting::ChangeSize(*box, points);
        editor.TPanel1->BBUp->click();
    }
};

TEST_F(RichDeckStyles, EditingSessionsThatTakeTheirFormattingBackLeaveTheSavedSheetAsItWas)
{
    const QString rich = richDeck();
    std::optional<rvf::StyleSheet> first;
    for (int session = 1; session <= 10; ++session) {
        SCOPED_TRACE(session);
        TFEditor* editor = edit(rich);
        const size_t stylesBefore = DeckDocuments().RVStyleQ->TextStyles.size();
        resizeFirstQuestion(*editor, session);
        // The size of this session is a style of its own while the pair uses it.
        EXPECT_GT(DeckDocuments().RVStyleQ->TextStyles.size(), stylesBefore);
        resizeFirstQuestion(*editor, -session);
        editor->TPanel1->BBClose->click();
        prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Some unsaved edits have been made"));
        main->FileExitQAClick();
        const rvf::StyleSheet saved = sheetOnDisk(rich);
        if (!first) {
            first = saved;
            continue;
        }
        EXPECT_EQ(saved.TextStyles.size(), first->TextStyles.size());
        EXPECT_EQ(saved.ParaStyles.size(), first->ParaStyles.size());
        EXPECT_EQ(saved.ListStyles.size(), first->ListStyles.size());
    }
    // The deck reads back whole.
    open(rich);
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(0, pcQText), QStringLiteral("Question 1"));
    EXPECT_EQ(Deck().PairCount, 3);
}

} // namespace

// Each rich cell of a pair holds two paragraphs, the first in a paragraph
// style of its own; the editor shows and stores them without losing it.
namespace {

class RichCellParagraphs : public RichDeckStyles {
protected:
    struct Cell {
        int row;
        int column;
    };
    // A multiple-choice pair with a hint and a comment, and a fill-in pair.
    static constexpr Cell Cells[] = {{0, pcQText}, {0, pcMC1}, {0, pcMC2}, {0, pcHint1}, {0, pcAText}, {0, pcComment1},
        {1, pcQText}, {1, pcFIB1}, {1, pcAText}};

    // A rich deck whose rich cells start with a paragraph in the style given.
    QString styledDeck(const rvf::TParaInfo& first)
    {
        open(writeDeck(QStringLiteral("Styled.qzs"),
            "Q1=<HC1>hint<MC1>red<MC2>green%Which colour?\r\nA1=<HC1>comment<FIB>1%Red it is\r\n"
            "Q2=<FIB>%The capital of France\r\nA2=<MC1>Paris\r\n"
            "Q3=Plain question\r\nA3=Plain answer\r\n"));
        rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
        sheet.ParaStyles.push_back(first);
        const int paraNo = int(sheet.ParaStyles.size()) - 1;
        rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
        for (const Cell& c : Cells) {
            rvf::TRVTableCellData& cell = table.Cell(c.row, c.column);
            const int textStyle = c.column == pcQText ? 1 : 2;
            const QString text = table.cellText(c.row, c.column);
            cell.clear();
            cell.addParagraph(text, textStyle, paraNo);
            cell.addParagraph(u"second paragraph", textStyle, 0);
        }
        return closeAsRich();
    }
    static QString describeCell(int row, int column)
    {
        return testsupport::describe(DeckDocuments().DeckTable->Cell(row, column));
    }
    static QStringList cells()
    {
        QStringList out;
        for (const Cell& c : Cells)
            out << QStringLiteral("pair %1 column %2:\n").arg(c.row + 1).arg(c.column) + describeCell(c.row, c.column);
        return out;
    }
};

} // namespace

TEST_F(RichCellParagraphs, APairShownAndStoredKeepsTheStyleOfEveryFirstParagraph)
{
    rvf::TParaInfo centred;
    centred.Alignment = rvf::rvaCenter;
    rvf::TParaInfo indented;
    indented.LeftIndent = 48;
    indented.FirstIndent = 24;
    rvf::TParaInfo rightToLeft;
    rightToLeft.BiDiMode = rvf::rvbdRightToLeft;
    rightToLeft.Alignment = rvf::rvaRight;
    const struct {
        const char* name;
        rvf::TParaInfo style;
        const char* described;
    } cases[] = {{"centred", centred, "al2"}, {"indented", indented, "li48"}, {"right to left", rightToLeft, "bidi2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFEditor* editor = edit(styledDeck(c.style));
        const QStringList saved = cells();
        for (const QString& cell : saved)
            ASSERT_TRUE(cell.section(u'\n', 1, 1).contains(QLatin1String(c.described))) << cell.toStdString();
        // The boxes show the first paragraph as it is stored, the QuickDeck twins too.
        EXPECT_EQ(testsupport::describe(editor->QuickDeck->QQDMemo->readDocument()), describeCell(0, pcQText));
        EXPECT_EQ(testsupport::describe(editor->QuickDeck->AQDMemo->readDocument()), describeCell(0, pcAText));

        // Stored unedited, and after an edit of the question's second paragraph.
        ASSERT_TRUE(editor->SavePair(0));
        EXPECT_EQ(cells(), saved);
        QTextCursor end(editor->Question->QMemo->document());
        end.movePosition(QTextCursor::End);
        editor->Question->QMemo->setTextCursor(end);
        TypeText(editor->Question->QMemo, QStringLiteral(" more"));
        editor->TPanel1->BBUp->click();
        ASSERT_EQ(Deck().CurrentPairNo, 2);
        QStringList edited = saved;
        edited[0].replace(QStringLiteral("\"second paragraph\""), QStringLiteral("\"second paragraph more\""));
        EXPECT_EQ(cells(), edited);
        ASSERT_TRUE(editor->SavePair(0));
        EXPECT_EQ(cells(), edited);

        // Saved and read again.
        editor->BBSaveClick();
        editor->TPanel1->BBClose->click();
        main->FileExitQAClick();
        editor = edit(env.path(QStringLiteral("Decks/Styled.qzu")));
        EXPECT_EQ(cells(), edited);

        // A copy of the pair at the end of the deck holds the same cells.
        prompt.expectDialog(CopyPairDialogName, {int(TCopyChoice::EndOfDeck), {}});
        editor->TPanel1->BBCopyPairTo->click();
        ASSERT_EQ(Deck().PairCount, 4);
        for (const Cell& cell : Cells) {
            if (cell.row == 0) {
                EXPECT_EQ(describeCell(3, cell.column), describeCell(0, cell.column));
            }
        }
        editor->TPanel1->BBClose->click();
        main->FileExitQAClick();
    }
}

TEST_F(RichCellParagraphs, AOneParagraphQuestionCentredFromTheToolBarStaysCentred)
{
    TFEditor* editor = edit(richDeck());
    richview::RichEdit* box = editor->Question->QMemo;
    box->setFocus();
    editor->ToolBar1->AlignCenter->trigger();
    EXPECT_TRUE(box->document()->firstBlock().blockFormat().alignment().testFlag(Qt::AlignHCenter));
    editor->TPanel1->BBUp->click();
    EXPECT_TRUE(describeCell(0, pcQText).contains(QLatin1String("al2"))) << describeCell(0, pcQText).toStdString();
    editor->TPanel1->BBDown->click();
    ASSERT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_TRUE(box->document()->firstBlock().blockFormat().alignment().testFlag(Qt::AlignHCenter));
}
