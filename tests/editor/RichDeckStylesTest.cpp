#include "EditorFixture.h"

#include "deck/DeckDocuments.h"
#include "deck/ProductInfo.h"
#include "editor/FormatToolBar.h"
#include "rvf/RVFStream.h"

#include <QPushButton>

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
