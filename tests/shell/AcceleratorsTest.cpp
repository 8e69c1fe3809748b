// Alt and a button's underlined letter press the button before the key
// returns, in the study windows and in any other window of the program.
#include "study/AnswerFixture.h"

#include "shell/Accelerators.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Shows the window and makes it the active one, whose accelerators are live.
void ShowActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
}

// A window with a text box holding the focus and the buttons given.
struct ButtonWindow {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    std::vector<int> clicks;

    QAbstractButton* add(QAbstractButton* button)
    {
        window.layout()->addWidget(button);
        const size_t index = clicks.size();
        clicks.push_back(0);
        QObject::connect(button, &QAbstractButton::clicked, &window, [this, index] { ++clicks[index]; });
        return button;
    }
    ButtonWindow()
    {
        new QVBoxLayout(&window);
        window.layout()->addWidget(box);
    }
    void showWithFocusInBox()
    {
        ShowActive(&window);
        box->setFocus();
    }
};

TEST(ImmediateAccelerators, AltAndTheLetterRunTheCommandOfAnyKindOfButtonBeforeTheKeyReturns)
{
    InstallImmediateAccelerators();
    // A box or round button ticked by its letter takes the focus, so that Tab
    // goes on from it (to the number a ticked option enables, say); a button
    // that runs a command leaves the focus where it was.
    const struct {
        const char* kind;
        std::function<QAbstractButton*()> make;
        bool takesFocus;
    } cases[] = {
        {"push button", [] { return new QPushButton(QStringLiteral("&Go")); }, false},
        {"check box", [] { return new QCheckBox(QStringLiteral("&Go")); }, true},
        {"radio button", [] { return new QRadioButton(QStringLiteral("&Go")); }, true},
        {"tool button",
            [] {
                auto* b = new QToolButton;
                b->setText(QStringLiteral("&Go"));
                b->setShortcut(QKeySequence::mnemonic(b->text()));
                return b;
            },
            false},
    };
    for (const auto& c : cases) {
        ButtonWindow w;
        QAbstractButton* button = w.add(c.make());
        w.showWithFocusInBox();
        QTest::keyClick(w.box, Qt::Key_G, Qt::AltModifier);
        EXPECT_EQ(w.clicks[0], 1) << c.kind;
        EXPECT_FALSE(button->isDown()) << c.kind;
        EXPECT_EQ(button->hasFocus(), c.takesFocus) << c.kind;
        // Nothing more comes later.
        QTest::qWait(150);
        EXPECT_EQ(w.clicks[0], 1) << c.kind;
    }
}

TEST(ImmediateAccelerators, ALetterTwoButtonsShareMovesTheFocusAndPressesNeither)
{
    InstallImmediateAccelerators();
    ButtonWindow w;
    QAbstractButton* go = w.add(new QPushButton(QStringLiteral("&Go")));
    QAbstractButton* get = w.add(new QPushButton(QStringLiteral("&Get")));
    w.showWithFocusInBox();
    QTest::keyClick(w.box, Qt::Key_G, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_EQ(w.clicks, (std::vector<int>{0, 0}));
    EXPECT_TRUE(go->hasFocus() || get->hasFocus());
}

// No other copy of the program runs.
class NoOtherCopy final : public TOtherCopyLink {
public:
    QStringList copies() override { return {}; }
    std::optional<QByteArray> ask(const QString&, const QByteArray&, int) override { return std::nullopt; }
};

TEST(ImmediateAccelerators, AreInEffectOnceTheProgramHasStarted)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    NoOtherCopy nobody;
    const std::unique_ptr<TFMain> main = StartProgram({QStringLiteral("quorvane")}, nobody);
    ASSERT_TRUE(main);
    ButtonWindow w;
    w.add(new QPushButton(QStringLiteral("&Go")));
    w.showWithFocusInBox();
    QTest::keyClick(w.box, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(w.clicks[0], 1);
}

TEST_F(AnswerFixture, AltAndTheButtonsLetterAnswerAndRecordAPairAtOnce)
{
    InstallImmediateAccelerators();
    open();
    ask(Standard);
    ShowActive(question);
    // Alt+D: Display the Answer.
    QTest::keyClick(question, Qt::Key_D, Qt::AltModifier);
    EXPECT_FALSE(question->isVisible());
    ASSERT_TRUE(answer->isVisible());
    // Alt+C: Correct, recorded and the next question shown.
    ShowActive(answer);
    QTest::keyClick(answer, Qt::Key_C, Qt::AltModifier);
    EXPECT_FALSE(answer->isVisible());
    EXPECT_EQ(Deck().CorrectToday[Standard], 1);
    EXPECT_TRUE(question->isVisible());
}

} // namespace
