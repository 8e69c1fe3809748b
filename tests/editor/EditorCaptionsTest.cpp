#include "EditorFixture.h"

#include "editor/TFEditor.h"
#include "support/CaptionFit.h"
#include "support/Screenshots.h"

#include <QApplication>

// Every page of the editor shows its captions whole in the default look, also
// in a larger font: the window grows for them instead of cutting them.

namespace {

class EditorCaptions : public EditorFixture {
protected:
    EditorCaptions()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }
    void expectEveryPageWhole(TFEditor& editor)
    {
        const char* const pages[] = {"question", "answer", "files", "hints", "tableview", "quickdeck"};
        for (int page = 0; page < 6; ++page) {
            editor.SetPageIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(testsupport::ClippedCaptions(editor), QStringList()) << pages[page];
            EXPECT_TRUE(testsupport::saveScreenshot(editor, QStringLiteral("editor"), pages[page] + QStringLiteral("-larger")));
        }
    }
};

TEST_F(EditorCaptions, EveryPageShowsItsWholeCaptionsInALargerFont)
{
    const testsupport::DefaultSkin skin;
    const testsupport::LargerDesktopFont desktopFont;
    QFont larger = main->font();
    larger.setPixelSize(19);
    main->setFont(larger);
    TFEditor* editor = edit(writeDeck(QStringLiteral("Large.qzs"), NumberedPairs(3)));
    expectEveryPageWhole(*editor);
}

} // namespace
