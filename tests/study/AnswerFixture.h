#pragma once

#include "shell/ShellTestEnvironment.h"

#include "deck/DeckDocuments.h"
#include "deck/MultipleChoice.h"
#include "deck/PairStatLine.h"
#include "richview/RichEdit.h"
#include "shell/MainBlock.h"
#include "shell/ProgramLook.h"
#include "shell/TFMain.h"
#include "study/AnswerSeam.h"
#include "study/StudyState.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"
#include "support/FakeMediaPlayer.h"
#include "support/SourceTree.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The main window with the study windows the program makes at start-up, and a
// copy of the sample deck, whose pairs are of every kind.
class AnswerFixture : public ::testing::Test {
protected:
    // The sample deck's pairs by kind.
    enum SamplePair {
        Standard = 1,
        Choice,
        TrueFalse,
        YesNo,
        FillIn,
        Blanks,
        TwoChoices,
        ChoicesTwoAndFour,
        Worked,
        AllChoices,
        FalseStatement,
        Colours,
        YesStatement
    };
    static constexpr int SamplePairs = 13;

    AnswerFixture()
    {
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        ResetStudy();
        ResetAnswerWindowSeam();
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
        question = main->FQuestion;
        answer = main->FAnswer;
    }
    ~AnswerFixture() override
    {
        if (Deck().DeckOpen)
            main->FileExitQAClick();
        main.reset();
        ResetStudy();
        ResetAnswerWindowSeam();
    }

    static QByteArray sampleDeck()
    {
        QFile file(SourceTreePath(QStringLiteral("examples/Sampler.qzs")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens the deck as the command line does, with the settings given in its
    // data file; the question window shows the first pick.
    void open(const QStringList& settings = {}, const QByteArray& bytes = sampleDeck())
    {
        deckFile = env.writeFile(QStringLiteral("Decks/Sampler.qzs"), bytes);
        // A data file without the mode key is taken for a new one and rewritten.
        // Its range is the whole deck unless the settings say otherwise.
        QStringList keys = settings;
        if (!settings.isEmpty() && settings.filter(QStringLiteral("NoPriority=")).isEmpty())
            keys.prepend(QStringLiteral("NoPriority=1"));
        if (!settings.isEmpty() && settings.filter(QStringLiteral("UseNamedRange=")).isEmpty())
            keys.append(QStringLiteral("UseNamedRange=3"));
        if (!keys.isEmpty())
            env.writeFile(QStringLiteral("Decks/Sampler.qzd"),
                (QStringLiteral("[QUORVANE]\r\n") + keys.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        reopen();
    }
    void reopen()
    {
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deckFile});
        ASSERT_TRUE(Deck().DeckOpen);
    }

    // Asks the pair as a go-to does: nothing recorded, nothing picked.
    void ask(int pair)
    {
        Deck().Redisplaying = true;
        answer->HideWindow();
        question->HideWindow();
        Deck().Redisplaying = false;
        Deck().CurrentPairNo = pair;
        question->ShowWindow();
    }

    void type(richview::RichEdit* box, const QString& text)
    {
        box->setFocus();
        box->insertPlainText(text);
    }

    // Chooses the choices of these slots, wherever they are shown, and checks.
    void choose(std::initializer_list<int> chosen)
    {
        for (const int slot : chosen)
            question->BBMC[size_t(AutoMCPool().MCAnswerNumbers[size_t(slot)])]->click();
        question->BBMCAll->click();
    }

    // Answers the sample pair shown in the question window, right or wrong;
    // the answer window is up afterwards.
    void answerShown(bool right)
    {
        switch (Deck().CurrentPairNo) {
        case Standard:
        case Worked: question->BBDispAns->click(); break;
        case Choice: choose({right ? 1 : 2}); break;
        case TwoChoices: right ? choose({1, 3}) : choose({1}); break;
        case ChoicesTwoAndFour: right ? choose({2, 4}) : choose({2, 3}); break;
        case AllChoices: right ? choose({1, 2, 3}) : choose({1, 2}); break;
        case TrueFalse:
        case YesNo:
        case YesStatement: (right ? question->BBMCAll : question->BBMCNone)->click(); break;
        case FalseStatement: (right ? question->BBMCNone : question->BBMCAll)->click(); break;
        case FillIn:
            type(question->EBFillIn, right ? QStringLiteral("au") : QStringLiteral("Ag"));
            question->BBCheckFI->click();
            break;
        case Blanks:
        case Colours: {
            const bool colours = Deck().CurrentPairNo == Colours;
            const QStringList words = colours
                ? QStringList{QStringLiteral("blue"), QStringLiteral("red"), QStringLiteral("green")}
                : QStringList{QStringLiteral("are"), QStringLiteral("is"), QStringLiteral("am")};
            for (int i = 1; i <= 3; ++i)
                type(question->EFIM[size_t(i)], right ? words[i - 1] : words[0]);
            question->BBCheckFIM->click();
            break;
        }
        default: FAIL() << "no answer for pair " << Deck().CurrentPairNo;
        }
    }

    // Leaves the answer window as the learner does for the verdict.
    void leave(bool right)
    {
        if (!answer->DE->isHidden())
            (right ? answer->BBCorrect : answer->BBIncorrect)->click();
        else
            answer->BBNextQ->click();
    }

    // The skin a new user has, "Blue Glow", from the source tree.
    void useDefaultSkin()
    {
        const QByteArray skin = TestEnvironment::readFile(SourceTreePath(QStringLiteral("packaging/shared/Skins/Blue Glow.skn")));
        env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/Skins/Blue Glow.skn"), skin);
        ProgramSettings().MainSkin = QStringLiteral("Blue Glow");
        ApplyProgramSkin();
        ASSERT_FALSE(qApp->styleSheet().isEmpty());
    }

    QString shownAnswer() const { return answer->Memo1->readDocument().plainText(); }
    QString dataFile() const { return deckFile.chopped(1) + u'd'; }

    // The statistics record of a pair as the data file on disk holds it.
    TPairStatLine record(int pair) const
    {
        const QByteArray prefix = "Q&A" + QByteArray::number(pair) + '=';
        for (const QByteArray& line : TestEnvironment::readFile(dataFile()).split('\n'))
            if (line.startsWith(prefix))
                return ParsePairStatLine(line.trimmed());
        ADD_FAILURE() << "no record of pair " << pair;
        return {};
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    FakeMediaPlayers media;
    std::vector<FakeMediaPlayer*>& players = media.players;
    std::unique_ptr<TFMain> main;
    TFQuestion* question = nullptr;
    TFAnswer* answer = nullptr;
    QString deckFile;
};
