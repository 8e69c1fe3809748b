#include "study/AnswerFixture.h"

#include "deck/AnswerRecording.h"
#include "deck/CompiledArchive.h"
#include "deck/ProductInfo.h"
#include "outline/TFSubject.h"
#include "shell/ModalResult.h"
#include "shell/TFTestID.h"
#include "support/MessageBoxPlaces.h"

#include <QDir>
#include <QTimer>

// The message boxes of the main window, the study windows, the subject outline
// and the test's sign-in open centred on the window the learner is in, as its
// dialogs do, also between two pairs, while neither study window is up.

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

    // Studies a deck of two pairs in the mode given until the deck closes:
    // the answer of each shown, and the answer window left with `leave` when
    // the mode shows it.
    void studyTwo(const QStringList& settings, QPushButton* TFAnswer::*leave)
    {
        open(settings + QStringList{QStringLiteral("HighRange=2")}, env.plainDeck(2));
        for (int pair = 1; pair <= 2 && Deck().DeckOpen; ++pair) {
            inUse(question);
            question->BBDispAns->click();
            if (answer->isVisible()) {
                inUse(answer);
                (answer->*leave)->click();
            }
        }
        ASSERT_FALSE(Deck().DeckOpen);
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
    const QStringList leitner{QStringLiteral("NoPriority=5")};
    const QStringList onePass{QStringLiteral("OnePass=1")};
    boxes.expectEachCentred({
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
        {"Leitner Pair Status", "TFAnswer",
            [&] {
                // Both pairs answered right move to box 2, and nothing is due.
                prompt.expectDialog(TimPromoDialog, {})
                    .expectDialog(TimPromoDialog, {})
                    .expectMessage(QStringLiteral("Leitner Pair Status"), MsgAnswer::No);
                studyTwo(leitner, &TFAnswer::BBCorrect);
            }},
        {"Continuation in Leitner mode", "TFAnswer",
            [&] {
                // Both pairs answered wrong stay due, and the pass is over.
                prompt.expectMessage(QStringLiteral("Continuation"), MsgAnswer::No);
                studyTwo(leitner + onePass, &TFAnswer::BBIncorrect);
            }},
        {"Continuation with questions only", "TFQuestion",
            [&] {
                prompt.expectMessage(QStringLiteral("Continuation"), MsgAnswer::No);
                studyTwo(onePass + QStringList{QStringLiteral("QOnly=1")}, &TFAnswer::BBNextQ);
            }},
    });
}

} // namespace
