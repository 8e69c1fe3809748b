#include "AnswerFixture.h"

#include "deck/CompiledArchive.h"
#include "deck/ProductInfo.h"
#include "shell/ModalResult.h"
#include "shell/TFSubject.h"
#include "shell/TFTestID.h"
#include "support/MessageBoxPlaces.h"

#include <QDir>
#include <QTimer>

#include <functional>

// The message boxes of the main window, the study windows, the subject outline
// and the test's sign-in open centred on the window the learner is in, as its
// dialogs do.

namespace {

using platform::MsgAnswer;

class MessageBoxPlace : public AnswerFixture {
protected:
    MessageBoxPlace()
    {
        // The main window small and in the screen's corner, where a box placed
        // with the size it has before it shows ended up in the corner too.
        main->setGeometry(12, 50, 600, 90);
        // The sample test as the build makes it, where the Demos menu looks.
        const QString examples = env.shared() + QStringLiteral("/EXAMPLES/");
        QDir().mkpath(examples);
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvane/EXAMPLES/CAPITALS.QZT"),
            examples + QStringLiteral("CAPITALS.QZT"));
        main->FormShow();
    }

    // The window a command starts from has the keyboard, as when the learner uses it.
    static void inUse(QWidget* window)
    {
        window->activateWindow();
        QCoreApplication::processEvents();
    }

    testsupport::RealMessageBoxes boxes{prompt};
};

platform::DialogResult JaneSignsIn()
{
    return {DialogAccepted,
        {{TestIDFirstNameValue, QStringLiteral("Jane")}, {TestIDLastNameValue, QStringLiteral("Doe")},
            {TestIDStudentIDValue, QStringLiteral("JD123456")}}};
}

TEST_F(MessageBoxPlace, EachMessageBoxOpensCentredOnTheWindowInUse)
{
    const struct {
        const char* what;
        const char* window;
        std::function<void()> raise;
    } cases[] = {
        {"the Quick Tour notice", "TFMain",
            [&] {
                prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("The opening screen of the Quick Tour"));
                inUse(main.get());
                main->DemoQuickTourClick(main->DemoQuickTour);
            }},
        {"the subject outline's first-run notice", "TFMain",
            [&] {
                prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("The first time the Subject Outline"));
                inUse(main.get());
                TFSubject outline(main.get());
                outline.FormShow();
            }},
        {"a sign-in error", "TFTestID",
            [&] {
                prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please enter both"));
                inUse(main.get());
                TFTestID signIn(main.get());
                QTimer::singleShot(0, [&signIn] {
                    inUse(&signIn);
                    signIn.BitBtn1->click();
                    signIn.reject();
                });
                platform::ExecDialog(signIn, main.get());
            }},
        {"Introductory Comments", "TFMain",
            [&] {
                prompt.expectMessage(QStringLiteral("Introductory Comments"), MsgAnswer::OK)
                    .expectDialog(TestIDDialog, JaneSignsIn());
                inUse(main.get());
                main->DemoQuickTourClick(main->DemoStateTest);
                ASSERT_TRUE(question->isVisible());
            }},
        {"the question at the end of a test", "TFQuestion",
            [&] {
                prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you're done with the test?"));
                inUse(question);
                question->close();
                ASSERT_FALSE(Deck().DeckOpen);
            }},
        {"the close-deck question", "TFQuestion",
            [&] {
                open();
                Deck().DeckChanged = true;
                prompt.expectMessage(ApplicationTitle, MsgAnswer::No, QStringLiteral("Some unsaved edits"));
                inUse(question);
                question->close();
                ASSERT_FALSE(Deck().DeckOpen);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = boxes.shown.size();
        c.raise();
        ASSERT_TRUE(prompt.allAnswered());
        ASSERT_EQ(boxes.shown.size(), before + 1);
        testsupport::ExpectCentredOn(boxes.shown.back(), c.window, c.what);
    }
}

} // namespace
