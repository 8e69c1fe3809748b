#include "AnswerFixture.h"

#include "deck/AnswerRecording.h"
#include "deck/Globals.h"
#include "deck/ProductInfo.h"
#include "shell/CrashReport.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

// Whole study sessions through the real windows: the sample deck studied in
// several modes, each pair kind answered right and wrong, the deck closed and
// opened again, and the statistics on disk as the recording rules give them.

namespace {

using platform::MsgAnswer;

// What the recording rules make of the answers given to one pair today.
struct PairModel {
    int correctToday = 0;
    int incorrectToday = 0;
    int correctSLC = 0;
    int incorrectSLC = 0;
    int history = 0;
    int box = 1;
    bool asked = false;
};

class StudySession : public AnswerFixture {
protected:
    // Answers the pairs the picker asks, right or wrong by the rule, scripting
    // the promotion messages the mode shows, and keeps the model.
    void study(int answers, const std::function<bool(int step)>& rightAt)
    {
        for (int step = 0; step < answers && Deck().DeckOpen; ++step) {
            ASSERT_TRUE(question->isVisible()) << step;
            const int pair = Deck().CurrentPairNo;
            const bool right = rightAt(step);
            SCOPED_TRACE(testing::Message() << "step " << step << ", pair " << pair << (right ? ", right" : ", wrong"));
            answerShown(right);
            ASSERT_TRUE(answer->isVisible());
            expectRecording(model[pair], right);
            leave(right);
            ASSERT_TRUE(prompt.allAnswered());
        }
    }

    void expectRecording(PairModel& m, bool right)
    {
        const int mode = m_mode = ::SetUp().QAMode;
        m.asked = true;
        if (right) {
            m.correctToday = std::min(m.correctToday + 1, 99);
            ++m.correctSLC;
            if (mode == qmHistory && m.correctToday >= ::SetUp().ShortThreshold && m.history == hsUnlearned) {
                m.history = hsShortTerm;
                promotion(QStringLiteral("Congratulations!! This Question has been promoted to the Short Term Learned category"));
            }
            if (mode == qmLeitner && m.box == 1) {
                m.box = 2;
                promotion(QStringLiteral("Congratulations!! This Question has been promoted to Box # 2"));
                // With every pair in box 2 nothing is due today: the learner ends the session.
                if (std::all_of(model.begin(), model.end(), [](const auto& entry) { return entry.second.box == 2; })
                    && model.size() == size_t(SamplePairs))
                    prompt.expectMessage(QStringLiteral("Leitner Pair Status"), MsgAnswer::No);
            }
            return;
        }
        m.incorrectToday = std::min(m.incorrectToday + 1, 99);
        ++m.incorrectSLC;
        if (mode == qmHistory) {
            if (m.history != hsUnlearned)
                promotion(QStringLiteral("Sorry - this Question will be demoted back to Unlearned status"));
            m.correctToday = 0;
            m.history = hsUnlearned;
        }
    }

    void promotion(const QString& text)
    {
        prompt.expectDialog(TimPromoDialog, {});
        m_promotions.push_back(text);
    }

    // Every record on disk is what the model says.
    void expectRecordsOnDisk()
    {
        const int today = Globals().Today;
        for (int pair = 1; pair <= SamplePairs; ++pair) {
            SCOPED_TRACE(pair);
            const PairModel& m = model[pair];
            const TPairStatLine r = record(pair);
            EXPECT_EQ(r.Fields[sfCorrectToday], m.correctToday);
            EXPECT_EQ(r.Fields[sfIncorrectToday], m.incorrectToday);
            EXPECT_EQ(r.Fields[sfCorrectSLC], m.correctSLC);
            EXPECT_EQ(r.Fields[sfIncorrectSLC], m.incorrectSLC);
            EXPECT_EQ(r.Fields[sfHistoryState] % 4, m.history);
            if (m_mode == qmLeitner) {
                EXPECT_EQ(r.Fields[sfLeitnerBox], m.box);
            }
            if (m.asked) {
                EXPECT_EQ(r.Fields[sfLastViewedDate], today);
            }
        }
    }

    // The promotion texts shown, in order.
    std::vector<QString> shownPromotions() const
    {
        std::vector<QString> shown;
        for (const ScriptedPrompt::Seen& seen : prompt.seen())
            if (seen.kind == ScriptedPrompt::Kind::Dialog && seen.caption == TimPromoDialog)
                shown.push_back(seen.args.value(QStringLiteral("CongratLabel")).toString());
        return shown;
    }

    std::map<int, PairModel> model;
    std::vector<QString> m_promotions;
    int m_mode = qmEqual;
};

// Two of three answers right, the third wrong, whatever pair comes.
bool twoOfThree(int step)
{
    return step % 3 != 2;
}

TEST_F(StudySession, EveryModeRecordsWhatIsAnsweredAndKeepsItOnDisk)
{
    const struct {
        const char* name;
        QStringList settings;
        int answers;
    } modes[] = {
        {"equal", {QStringLiteral("NoPriority=1")}, 30},
        {"priority", {QStringLiteral("NoPriority=2"), QStringLiteral("Frequency=50")}, 30},
        {"history", {QStringLiteral("NoPriority=4"), QStringLiteral("ShortThreshold=2")}, 40},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        model.clear();
        m_promotions.clear();
        QFile::remove(env.path(QStringLiteral("Decks/Sampler.qzd")));
        open(mode.settings);
        study(mode.answers, twoOfThree);
        // Some pairs of every kind were answered both ways.
        for (int pair = 1; pair <= SamplePairs; ++pair)
            EXPECT_TRUE(model[pair].asked) << pair;
        EXPECT_EQ(shownPromotions(), m_promotions);
        main->FileExitQAClick();
        ASSERT_FALSE(Deck().DeckOpen);
        expectRecordsOnDisk();
        // Opened again the same day, the deck holds the same statistics.
        reopen();
        for (int pair = 1; pair <= SamplePairs; ++pair) {
            EXPECT_EQ(Deck().CorrectToday[size_t(pair)], model[pair].correctToday) << pair;
            EXPECT_EQ(Deck().IncorrectSLC[size_t(pair)], model[pair].incorrectSLC) << pair;
        }
        main->FileExitQAClick();
    }
}

TEST_F(StudySession, LeitnerPromotesWithItsWindowUntilNoPairIsDue)
{
    open({QStringLiteral("NoPriority=5")});
    // Wrong answers keep a pair in box 1, where it is due again at once.
    study(40, twoOfThree);
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    EXPECT_FALSE(answer->isVisible());
    for (int pair = 1; pair <= SamplePairs; ++pair)
        EXPECT_EQ(model[pair].box, 2) << pair;
    EXPECT_EQ(shownPromotions(), m_promotions);
    expectRecordsOnDisk();
}

TEST_F(StudySession, AnUnsavedEditAskedWithYesSavesTheAnswersToo)
{
    open();
    study(5, twoOfThree);
    Deck().DeckChanged = true;
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Some unsaved edits"));
    main->FileExitQAClick();
    EXPECT_FALSE(Deck().DeckOpen);
    expectRecordsOnDisk();
}

// Runs the action as the window hides.
class WhenHidden : public QObject {
public:
    WhenHidden(QWidget& window, std::function<void()> action)
        : m_action(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

TEST_F(StudySession, AYesToTheCloseIsWrittenBeforeTheStudyWindowsHide)
{
    open();
    study(3, twoOfThree);
    question->move(123, 77);
    DeckDocuments().DeckTable->Cell(0, pcQText).setParagraph(u"Edited question", 1);
    Deck().DeckChanged = true;
    // What goes wrong while the windows hide finds the deck written, and a
    // crash there still saves its statistics.
    QByteArray sourceWhenHidden;
    QByteArray crashCopy;
    const WhenHidden spy(*question, [&] {
        sourceWhenHidden = TestEnvironment::readFile(deckFile);
        crashCopy = SaveStatisticsAfterCrash();
    });
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Some unsaved edits"));
    main->FileExitQAClick();
    ASSERT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(sourceWhenHidden.contains("%Edited question\r\n")) << sourceWhenHidden.toStdString();
    EXPECT_TRUE(crashCopy.startsWith("The open deck's statistics were saved to ")) << crashCopy.toStdString();
    expectRecordsOnDisk();
    // The question window's place is the one the learner left it at.
    const QByteArray data = TestEnvironment::readFile(dataFile());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\bQLeft= *123\\r\\n")).match(QString::fromLatin1(data)).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\bQTop= *77\\r\\n")).match(QString::fromLatin1(data)).hasMatch());
}

TEST_F(StudySession, ADeckWhoseRangeIsAllDisabledAsksAPairOfItsOwnRange)
{
    // Pairs 7 and 8 in Leitner box 2, the others in box 1.
    const QStringList fourToSix{QStringLiteral("NoPriority=1"), QStringLiteral("UseNamedRange=2"), QStringLiteral("LowRange=4"),
        QStringLiteral("HighRange=6")};
    const QStringList boxTwo{QStringLiteral("NoPriority=2"), QStringLiteral("UseNamedRange=4"), QStringLiteral("LowLeitner=2"),
        QStringLiteral("HighLeitner=2")};
    const struct {
        const char* name;
        int pairBefore; // the pair the deck studied before was left on; 0 for none
        QStringList settings;
        std::vector<int> disabled;
        int asked;
    } cases[] = {
        {"the first deck of the run", 0, fourToSix, {4, 5, 6}, 4},
        {"after a deck left on a pair outside the range", 12, fourToSix, {4, 5, 6}, 4},
        {"a range of Leitner boxes", 12, boxTwo, {7, 8}, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pairBefore != 0) {
            QFile::remove(dataFile());
            open();
            ask(c.pairBefore);
            main->FileExitQAClick();
        }
        QByteArray data = "[QUORVANE]\r\n" + c.settings.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
        for (int pair = 1; pair <= SamplePairs; ++pair) {
            TPairStatLine line;
            line.Fields[sfLeitnerBox] = pair == 7 || pair == 8 ? 2 : 1;
            line.Fields[sfPairStatus] = std::count(c.disabled.begin(), c.disabled.end(), pair) ? psDisabled : 0;
            line.Fields[sfPairID] = 10000000 + pair;
            AppendPairStatLine(data, pair, line);
            data += "\r\n";
        }
        deckFile = env.writeFile(QStringLiteral("Decks/Sampler.qzs"), sampleDeck());
        env.writeFile(QStringLiteral("Decks/Sampler.qzd"), data);
        prompt.expectMessage(QStringLiteral("Last Pair in Range"), MsgAnswer::OK);
        reopen();
        ASSERT_EQ(Deck().CurrentPairNo, c.asked);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(Deck().PairStatus[size_t(c.asked)], 0) << "asked again, the pair is no longer disabled";
        EXPECT_TRUE(prompt.allAnswered());
        main->FileExitQAClick();
    }
}

} // namespace
