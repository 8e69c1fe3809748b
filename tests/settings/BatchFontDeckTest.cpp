#include "MainFixture.h"

#include "deck/DeckDocuments.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"
#include "settings/TFBatchFont.h"
#include "settings/TFOptionsDlg.h"
#include "shell/ModalResult.h"

#include <QPushButton>

#include <functional>

// What the batch font operations change reaches the deck's source, whichever
// way the deck is closed afterwards.

namespace {

using platform::MsgAnswer;

class BatchFontOnDeck : public MainFixture {
protected:
    // A rich deck whose first question is in a red font of its own, open in the program.
    QString openRichDeck()
    {
        open(QStringLiteral("Fonts.qzs"),
            "Q1=Question one\r\nA1=Answer one\r\nQ2=Question two\r\nA2=Answer two\r\n"
            "Q3=Question three\r\nA3=Answer three\r\n");
        TDeckDocuments& docs = DeckDocuments();
        rvf::TFontInfo red = docs.RVStyleQ->TextStyles[1];
        red.FontName = QStringLiteral("Courier New");
        red.Color = rvf::clRed;
        docs.RVStyleQ->TextStyles.push_back(red);
        docs.DeckTable->setCellText(0, pcQText, QStringLiteral("Question one"), RedStyle);
        // The rich source keeps the identifiers, so that opening it changes nothing by itself.
        for (int pairNo = 1; pairNo <= Deck().PairCount; ++pairNo)
            docs.DeckTable->setCellText(pairNo - 1, pcPairID, QString::number(Deck().PairID[size_t(pairNo)]), 0);
        const QString rich = env.path(QStringLiteral("Decks/Fonts.qzu"));
        Deck().SourceFile = rich;
        Deck().IsRichSource = true;
        Deck().SourceChanged = true;
        main->FileExitQAClick();
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), rich});
        return rich;
    }
    // The text style of pair 1's question in the file.
    static int questionStyleOnDisk(const QString& rich)
    {
        rvf::Document doc(MakeDeckStyleSheet());
        if (!rvf::ReadRVFFile(doc, rich) || !doc.firstTable())
            return -1;
        return std::as_const(*doc.firstTable()).Cell(0, pcQText).item(0).StyleNo;
    }

    static constexpr int RedStyle = 3;
};

TEST_F(BatchFontOnDeck, TheForcedFontIsInTheSourceAfterTheOptionsOkAndAfterAPlainClose)
{
    const struct {
        const char* name;
        std::function<void(TFMain&, ScriptedPrompt&)> close;
    } closes[] = {
        {"options OK",
            [](TFMain& main, ScriptedPrompt& prompt) {
                main.OptionsPage = QStringLiteral("&Colors/Fonts/Kbds");
                TFOptionsDlg options(&main);
                options.FormShow();
                prompt.expectDialog(QStringLiteral("TFBatchFont"), {mrOk, {{QStringLiteral("BatchFontApplied"), true}}});
                options.BBBatchFontOps->click();
                options.AnyOptionOKClick();
                main.FileExitQAClick();
            }},
        {"plain close", [](TFMain& main, ScriptedPrompt&) { main.FileExitQAClick(); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        const QString rich = openRichDeck();
        ASSERT_TRUE(Deck().DeckOpen);
        ASSERT_EQ(questionStyleOnDisk(rich), RedStyle);
        TFBatchFont batch(main.get());
        prompt.expectMessage(QStringLiteral("Warning"), MsgAnswer::Yes);
        batch.BBQToQDef->click();
        ASSERT_EQ(DeckDocuments().DeckTable->Cell(0, pcQText).item(0).StyleNo, 1);
        // No question: the operation asked already.
        c.close(*main, prompt);
        EXPECT_FALSE(Deck().DeckOpen);
        EXPECT_EQ(questionStyleOnDisk(rich), 1);
        // Opened again, the deck shows it too.
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), rich});
        EXPECT_EQ(DeckDocuments().DeckTable->Cell(0, pcQText).item(0).StyleNo, 1);
        main->FileExitQAClick();
    }
}

} // namespace
