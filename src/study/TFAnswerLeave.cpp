#include "study/TFAnswer.h"

#include "deck/AnswerRecording.h"
#include "deck/CheersAndJeers.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Picker.h"
#include "deck/SelectionPools.h"
#include "platform/Clock.h"
#include "platform/gui/DialogOwner.h"
#include "shell/TFMain.h"
#include "study/StudyState.h"
#include "study/TFQuestion.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

// Leaving the answer: FormHide records the verdict, picks the next pair and
// hands back to the question window; the verdict and leave buttons, the
// answer timer with the autopilot, and the pop-up mode pause.

void TFAnswer::FormHide()
{
    TStudyState& study = Study();

    // 1. Nothing of this window goes on while it is hidden.
    m_main->SetItemEnabled(m_main->FileExitQA, false);
    Timer1->stop();
    Timer2->stop();
    KeepPlaces();
    ClosePairMedia();
    QCoreApplication::processEvents();

    // 2-3. Record, pick and hand back; in the unscored modes only the hand-back.
    const TAnswerLeave leave = AnswerLeave();
    if (!leave.scoredStep) {
        if (DeckStillOpen())
            ShowQuestionWindow();
    } else {
        {
            // The picker's questions open where the learner just was.
            const platform::HandingOver handingOver(*this);
            if (leave.record && m_pairShown)
                RecordVerdict();
            if (leave.pick)
                PickNextPair();
        }
        if (leave.handBack && DeckStillOpen())
            HandBack();
        if (study.EditorPreview) {
            study.EditorPreview = false;
            if (ShowEditor)
                ShowEditor();
        }
        if (study.AnswerGoToPending && !study.MainGoToPending && DeckStillOpen())
            ShowQuestionWindow();
    }

    // 4. The go-to marks are spent.
    study.AnswerGoToPending = false;
    study.MainGoToPending = false;
}

void TFAnswer::KeepPlaces() const
{
    KeepPlace(AnswerWindowPlace());
    // One place for both windows: the question comes where the answer was left.
    if (Synchronised())
        KeepPlace(QuestionWindowPlace());
}

void TFAnswer::RecordVerdict()
{
    TDeckSession& deck = Deck();
    if (Study().AnswerJudgedRight) {
        RecordCorrectAnswer();
        return;
    }
    const size_t n = size_t(deck.CurrentPairNo);
    if (n < deck.PassMark.size())
        deck.PassMark[n] = pmMissed;
    RecordWrongAnswer();
}

void TFAnswer::HandBack()
{
    const TDeckSetUp& s = SetUp();
    TStudyState& study = Study();
    if (s.KeepQOpen == 1 && m_main->FQuestion) {
        // Hidden so that its show runs again; hiding it does not end a Try Again.
        const bool tryAgain = study.TryAgainPending;
        m_main->FQuestion->HideWindow();
        study.TryAgainPending = tryAgain;
    }
    if (s.UsePopup == 1 && !study.TryAgainPending) {
        if (study.SnoozeRequested || (s.AutoSnooze == 1 && s.PopupPairs == 1)) {
            PopUpPause();
        } else if (s.AutoSnooze == 1) {
            ++study.PopupPairsShown;
            if (study.PopupPairsShown >= s.PopupPairs - 1)
                study.SnoozeRequested = true;
        }
    }
    // The deck may have been closed during the pause.
    if (DeckStillOpen())
        ShowQuestionWindow();
}

void TFAnswer::PopUpPause()
{
    m_main->showMinimized();
    PopUpTimeout();
    m_main->showNormal();
}

void TFAnswer::ShowQuestionWindow()
{
    // A deck opened during a pause shows its own question already.
    if (m_main->FQuestion && !m_main->FQuestion->isVisible())
        m_main->ShowQuestionWindow();
}

void TFAnswer::PopUpTimeout()
{
    const QDateTime start = platform::clock().now();
    const qint64 pause = PopUpPauseSeconds();
    while (pause > 0) {
        QCoreApplication::processEvents();
        // Restored by the learner, or nothing left to wait for.
        if (!m_main->Minimized || !DeckStillOpen())
            return;
        if (std::abs(start.secsTo(platform::clock().now())) >= pause)
            return;
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

// The verdict and leave buttons.
void TFAnswer::BBCorrectClick()
{
    Study().AnswerJudgedRight = true;
    if (SetUp().EnableC == 1)
        CheerIfDue();
    HideWindow();
}

void TFAnswer::BBIncorrectClick()
{
    Study().AnswerJudgedRight = false;
    if (SetUp().EnableJ == 1)
        JeerIfDue();
    HideWindow();
}

void TFAnswer::BBTryAgainClick()
{
    Study().TryAgainPending = true;
    HideWindow();
}

void TFAnswer::BBNextQClick()
{
    HideWindow();
}

// The answer timer: the autopilot, continue on correct, the indicator's flash.
void TFAnswer::Timer1Timer()
{
    if (TickIgnored(Timer1))
        return;
    const bool right = Study().AnswerJudgedRight;
    const TAnswerTick tick = AnswerTick(AnswerTickCount, right);
    if (tick.counts)
        ++AnswerTickCount;
    if (tick.indicatorsHidden) {
        SetAutopilotButtons(tick.autopilotButtons);
        Image2->setVisible(false);
        Image3->setVisible(false);
    } else if (!tick.hide) {
        SetAutopilotButtons(false);
        QLabel* verdict = right ? Image2 : Image3;
        if (tick.verdictShown) {
            verdict->setVisible(true);
            (right ? Image3 : Image2)->setVisible(false);
        } else if (tick.verdictHidden) {
            verdict->setVisible(false);
        }
    }
    if (tick.hide)
        HideWindow();
}

void TFAnswer::StopAutoPilot()
{
    SetUp().AutoPilot = 0;
}

void TFAnswer::PauseAutoPilot()
{
    if (Timer1->isActive())
        Timer1->stop();
    else
        Timer1->start();
}
