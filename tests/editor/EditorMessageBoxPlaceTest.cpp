#include "EditorFixture.h"

#include "deck/ProductInfo.h"
#include "editor/QuestionPage.h"
#include "editor/TFFind.h"
#include "support/MessageBoxPlaces.h"

#include <QPushButton>
#include <QRadioButton>

// The editor's message boxes open centred on the editor, as its dialogs do.

namespace {

using platform::MsgAnswer;

class EditorMessageBoxPlace : public EditorFixture {
protected:
    EditorMessageBoxPlace()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
        editor = edit(writeDeck(QStringLiteral("Places.qzs"), NumberedPairs(3)));
        // In the screen's corner, where a box placed with the size it has
        // before it shows ended up in the corner too.
        editor->setGeometry(12, 50, 500, 300);
        editor->activateWindow();
        QCoreApplication::processEvents();
    }

    TFEditor* editor = nullptr;
    testsupport::RealMessageBoxes boxes{prompt};
};

TEST_F(EditorMessageBoxPlace, EachMessageBoxOpensCentredOnTheEditor)
{
    boxes.expectEachCentred({
        {"Multiple Choice Error", "TFEditor",
            [&] {
                prompt.expectMessage(QStringLiteral("Multiple Choice Error"), MsgAnswer::OK);
                editor->Question->RBMultipleChoice->click();
                ASSERT_TRUE(editor->SavePair(0));
            }},
        {"the .QZS format question on saving", "TFEditor",
            [&] {
                prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("This file was in .QZS format"));
                Retype(editor->Question->QMemo, QStringLiteral("Kept"));
                editor->TPanel1->BBSave->click();
                ASSERT_FALSE(Deck().DeckChanged);
            }},
    });
}

// The Find window stays on top of the editor: a box raised while it is open
// stays on top as well, or it would open beneath it with its buttons hidden.
TEST_F(EditorMessageBoxPlace, ABoxOpensAboveTheFindWindow)
{
    main->CreateFindWindow();
    editor->TPanel1->BBFind->click();
    ASSERT_TRUE(main->FFind->isVisible());
    ASSERT_TRUE(main->FFind->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto saveAnEdit = [&](const char* text) {
        prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("This file was in .QZS format"));
        Retype(editor->Question->QMemo, QString::fromLatin1(text));
        editor->TPanel1->BBSave->click();
        ASSERT_TRUE(prompt.allAnswered());
    };
    saveAnEdit("Asked over the Find window");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown.back().staysOnTop);
    EXPECT_EQ(boxes.shown.back().window, QStringLiteral("TFEditor"));

    // With the Find window closed the editor's boxes are ordinary ones again.
    main->FFind->close();
    saveAnEdit("Asked with the Find window closed");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(boxes.shown.back().staysOnTop);
}

} // namespace
