/*
 * Tests the Pair Promotion dialog as the study code reaches it through ShowPromoMessage. The
 * fixture installs a QtPrompt with the dialog registered, and restores the previous prompt and
 * default settings afterwards. Show() queues checks that run once the modal dialog's event loop
 * starts, so the dialog can be inspected and closed from inside. PromoMessage decides between the
 * timed window and the one that waits for OK.
 */
#include "study/TFTimPromo.h"
#include "deck/AnswerRecording.h"
#include "deck/DeckSetUp.h"
#include "platform/gui/QtPrompt.h"
#include "support/CaptionFit.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// The "Pair Promotion" window as the picker reaches it: through the prompt
// interface, under the name the main window registers it with.

namespace {

class TimPromo : public ::testing::Test {
protected:
    // The previous prompt is kept so that the destructor can put it back.
    TimPromo()
        : m_previous(platform::setPrompt(&m_prompt))
    {
        ResetSetUp();
        RegisterTimPromoDialog(m_prompt, window);
    }
    ~TimPromo() override
    {
        platform::setPrompt(m_previous);
        ResetSetUp();
    }

    // Shows a promotion text and runs the given steps once the window is up.
    int Show(const QString& text, std::function<void()> whileShown)
    {
        // A zero-delay timer fires inside ShowPromoMessage's modal loop. It records the label,
        // panel and height while the window is up, then runs the test's steps.
        QTimer::singleShot(0, &window, [this, whileShown] {
            shownText = window.CongratLabel->text();
            panelShown = window.ButtonPanel->isVisible();
            height = window.height();
            whileShown();
        });
        ShowPromoMessage(text);
        return window.result();
    }

    TFTimPromo window;
    QString shownText;
    bool panelShown = false;
    int height = 0;

private:
    platform::QtPrompt m_prompt;
    platform::Prompt* m_previous;
};

// In timed mode the window is still open after two ticks and closes itself on the third.
TEST_F(TimPromo, TimedWindowClosesItselfOnTheThirdTick)
{
    ::SetUp().PromoMessage = 1;
    bool openAfterTwoTicks = false;
    const int result = Show(QStringLiteral("Congratulations!! This Question has been promoted to Box # 3"), [&] {
        window.Timer1Timer();
        window.Timer1Timer();
        openAfterTwoTicks = window.isVisible();
        window.Timer1Timer();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(openAfterTwoTicks);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(shownText, QStringLiteral("Congratulations!! This Question has been promoted to Box # 3"));
    EXPECT_FALSE(panelShown);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pair Promotion"));
    // Without the button panel, the window is lower than the 88 pixels it has with OK.
    EXPECT_LT(height, 88);
}

TEST_F(TimPromo, WindowWithOKWaitsForTheButton)
{
    ::SetUp().PromoMessage = 0;
    bool openAfterTicks = false;
    const int result = Show(QStringLiteral("Sorry - this Question will be demoted back to Box 1"), [&] {
        // With OK shown, the ticks close nothing.
        for (int tick = 0; tick < 7; ++tick)
            window.Timer1Timer();
        openAfterTicks = window.isVisible();
        window.BBOk->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(openAfterTicks);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(height, 88);
    EXPECT_TRUE(window.BBOk->isDefault());
}

TEST_F(TimPromo, EscapeAnswersOKAndEachShowStartsTheCountAgain)
{
    ::SetUp().PromoMessage = 1;
    // Ticks while the window is hidden close nothing, and a new show counts from 0.
    window.Timer1Timer();
    window.Timer1Timer();
    bool openAfterOneTick = false;
    Show(QStringLiteral("first"), [&] {
        window.Timer1Timer();
        openAfterOneTick = window.isVisible();
        // Escape (reject) still gives Accepted as the result.
        window.reject();
    });
    EXPECT_TRUE(openAfterOneTick);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.Timer1->isActive());
}

TEST_F(TimPromo, ALargerFontGrowsTheWindowForItsWholeText)
{
    const testsupport::LargerDesktopFont larger;
    QCoreApplication::processEvents();
    for (const int timed : {0, 1}) {
        ::SetUp().PromoMessage = timed;
        bool whole = false;
        Show(QStringLiteral("Congratulations!! This Question has been promoted to the Short Term Learned category"), [&] {
            const QLabel& label = *window.CongratLabel;
            // The label's whole text fits if the height it needs at its current width is no more
            // than the height it has.
            whole = label.heightForWidth(label.width()) <= label.height();
            window.accept();
        });
        EXPECT_TRUE(whole) << timed;
        EXPECT_GE(height, timed ? 47 : 88);
    }
}

} // namespace
