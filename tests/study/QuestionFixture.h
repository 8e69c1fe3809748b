#pragma once

#include "shell/ShellTestEnvironment.h"

#include "deck/DeckDocuments.h"
#include "richview/RichEdit.h"
#include "shell/TFMain.h"
#include "study/AnswerSeam.h"
#include "study/StudyState.h"
#include "study/TFQuestion.h"
#include "support/FakeMediaPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A main window with its question window and a deck of every pair kind; the
// answer window is stood in for by a record of what it would be handed.
class QuestionFixture : public ::testing::Test {
protected:
    // One pair of each kind, the kinds in this order.
    enum SamplePair { Standard = 1, Choice, TrueFalse, YesNo, FillIn, Blanks, TwoChoices, Picture };

    // What the answer window receives when the question window hands over.
    struct HandOver {
        int pair = 0;
        QString given; // work cell 6
        QString judged; // work cell 7
        std::vector<QString> blanks; // work cells 7-12
        bool reversed = false;
        bool timedOut = false;
    };

    QuestionFixture()
    {
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        ResetStudy();
        ResetAnswerWindowSeam();
        m_previousPlayers = platform::setMediaPlayerFactory([this](QObject* parent) {
            auto* player = new FakeMediaPlayer(parent);
            players.push_back(player);
            return player;
        });
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        question = new TFQuestion(main.get());
        main->FQuestion = question;
        AnswerWindowSeam().Show = [this] { handed.push_back(handOver()); };
    }
    ~QuestionFixture() override
    {
        if (Deck().DeckOpen)
            main->FileExitQAClick();
        main.reset();
        ResetStudy();
        ResetAnswerWindowSeam();
        platform::setMediaPlayerFactory(m_previousPlayers);
    }

    static QByteArray sampleDeck()
    {
        return "[Quorvane]\r\nIntroAudio=\r\n"
               "Q1=<NAM>Geography<HC1>It lies on the Seine.<HC2>Its nickname is the City of Light.%What is the capital of "
               "France?\r\n"
               "A1=Paris\r\n"
               "Q2=<NAM>Geography<MC1>Nile<MC2>Amazon<MC3>Yangtze<MC4>Mississippi%Which of these rivers flows through Egypt?\r\n"
               "A2=<FIB>1%The Nile\r\n"
               "Q3=<MC1>TrueFalse Pair%Water boils at 100 degrees Celsius at sea level.\r\n"
               "A3=<FIB>A%True.\r\n"
               "Q4=<MC1>YesNo Pair%Is a tomato a fruit in the botanical sense?\r\n"
               "A4=<FIB>A%Yes.\r\n"
               "Q5=<NAM>Science<FIB>%The chemical symbol for gold is ____.\r\n"
               "A5=<MC1>Au%Au\r\n"
               "Q6=<FCO>%Complete: I ___, you ___, she ___.\r\n"
               "A6=<MC1>am<MC2>are<MC3>is%I am, you are, she is.\r\n"
               "Q7=<MC1>Mercury<MC2>the Moon<MC3>Venus<MC4>Titan%Which of these are planets?\r\n"
               "A7=<FIB>50%Mercury and Venus.\r\n"
               "Q8=<BMP>map.png%A picture question\r\n"
               "A8=A picture answer\r\n";
    }

    // Opens the deck as the File menu does; the question window shows its first pick.
    void open(const QByteArray& bytes = sampleDeck(), const QString& name = QStringLiteral("Sampler.qzs"))
    {
        deckFile = env.writeFile(QStringLiteral("Decks/") + name, bytes);
        writePicture(QStringLiteral("Decks/map.png"));
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deckFile});
        ASSERT_TRUE(Deck().DeckOpen);
    }

    // Shows the pair as a go-to would, with nothing handed over.
    void show(int pair)
    {
        Deck().Redisplaying = true;
        question->HideWindow();
        Deck().Redisplaying = false;
        Deck().CurrentPairNo = pair;
        question->ShowWindow();
    }

    // A picture of a few coloured bands.
    QString writePicture(const QString& relative) const
    {
        QImage picture(320, 200, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromHsv((x / 40) * 45 % 360, 120, 230 - y / 2));
        const QString path = env.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        picture.save(path);
        return path;
    }

    static QString cellText(int k) { return DeckDocuments().WorkCells[size_t(k)]->plainText(); }
    QString shownText() const { return question->Memo1->readDocument().plainText(); }

    static HandOver handOver()
    {
        HandOver h;
        h.pair = Deck().CurrentPairNo;
        h.given = cellText(6);
        h.judged = cellText(7);
        for (int k = 7; k <= 12; ++k)
            h.blanks.push_back(cellText(k));
        h.reversed = Study().ShowReversed;
        h.timedOut = Study().AnswerTimedOut;
        return h;
    }

    // The panel shown, by name; a typing panel not built yet is not shown.
    QString panel() const
    {
        for (QWidget* p : {question->DE, question->MC, question->FI, question->CO, question->BR, question->TM})
            if (p && !p->isHidden())
                return p->objectName();
        return {};
    }

    void type(richview::RichEdit* box, const QString& text)
    {
        box->setFocus();
        box->insertPlainText(text);
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
    TFQuestion* question = nullptr;
    QString deckFile;
    std::vector<HandOver> handed;
    std::vector<FakeMediaPlayer*> players;

private:
    platform::MediaPlayerFactory m_previousPlayers;
};
