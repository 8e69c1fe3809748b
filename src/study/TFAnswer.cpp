/*
 * Builds the answer window and connects it to the rest of the study. The constructor makes two
 * media players: one for the pair's own sound, and one installed as the global sound output for
 * cheers and jeers. It then fills the answer-window seam with the callbacks that other windows
 * use. BuildWindow stacks the status bar, the text and picture, and three button panels, and
 * ShowOnly keeps exactly one of those panels visible. The destructor clears the seam and puts back
 * the sound output it replaced.
 */
#include "study/TFAnswer.h"

#include "deck/DeckSession.h"
#include "platform/Clock.h"
#include "platform/SoundOutput.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/RichEdit.h"
#include "shell/TFMain.h"
#include "study/AnswerSeam.h"
#include "study/PictureBox.h"
#include "study/QuestionRules.h"
#include "study/StudyImages.h"
#include "study/StudyState.h"
#include "study/StudyWidgets.h"
#include "study/TFQuestion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Building the answer window: its regions laid out top to bottom, the
// captions and tool tips of its controls, its pop-up menus and timers, and
// what it offers the question and main windows.

TFAnswer::TFAnswer(TFMain* mainWindow)
    : TStudyWindow(mainWindow)
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("FAnswer"));
    setWindowTitle(QStringLiteral("Answer"));
    // Starting size only. The place kept for the window is applied when it is shown.
    resize(612, 500);
    m_player = platform::createMediaPlayer(this);
    // When the pair's sound ends, MP2Notify resets the player buttons so that it can be played or
    // rewound.
    connect(m_player, &platform::MediaPlayer::finished, this, &TFAnswer::MP2Notify);
    m_cheerPlayer = platform::createMediaPlayer(this);
    m_cheerOutput = std::make_unique<platform::PlayerSoundOutput>(*m_cheerPlayer);
    // setSoundOutput hands back the output it replaces. It is kept so that the destructor can
    // restore it once the cheer player is gone.
    m_previousOutput = platform::setSoundOutput(m_cheerOutput.get());
    // The seam is filled before BuildWindow has run. The press callbacks test isVisible first, so
    // a window that has not been shown does not reach its buttons, which are still null.
    FillSeam();
}

// Made at the first showing: a start, and the first pick of a deck, show only
// the question.
void TFAnswer::BuildWindow()
{
    // The order of these calls is the order of the regions: the status bar on top, the text and
    // picture below it, then the button panels.
    CreateStatusPanel();
    CreateTextAndPicture(QStringLiteral("Answer"));
    CreateAnswerPanels();
    // Video exists only after CreateTextAndPicture, so the surface can be attached only at this
    // point.
    m_player->setVideoSurface(Video);
    CreatePopupMenus();

    // Page Up and Page Down reach the answer text from every control.
    WatchPageKeys();
}

TFAnswer::~TFAnswer()
{
    // The seam's callbacks capture this window. Resetting the seam first stops other windows from
    // calling into it after it is destroyed.
    ResetAnswerWindowSeam();
    platform::setSoundOutput(m_previousOutput);
}

void TFAnswer::FillSeam()
{
    TAnswerWindowSeam& seam = AnswerWindowSeam();
    seam.Show = [this] { ShowWindow(); };
    seam.Visible = [this] { return isVisible(); };
    seam.HideForMainGoTo = [this] {
        // The flag is set before hiding. FormHide, run by HideWindow, then leaves the question
        // window to the main window's go-to instead of showing it itself.
        Study().MainGoToPending = true;
        HideWindow();
    };
    seam.Hide = [this] { HideWindow(); };
    // The press acts only when the learner could click the button: the window is visible and the
    // button is enabled.
    seam.PressShowMyAnswer = [this] {
        if (isVisible() && SBShowMyAnswer->isEnabled())
            ShowMYAnswer1Click();
    };
    seam.PressComment = [this] {
        if (isVisible() && SBComment->isEnabled())
            SBCommentClick();
    };
    // Reset needs no check because it only touches the statistics panels.
    seam.ResetStatusBarStatistics = [this] { ResetStatusBarStatistics1Click(); };
}

void TFAnswer::CreateStatusPanel()
{
    StatusPanel = new QFrame(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QHBoxLayout* bar = StudyRow(StatusPanel);
    PCategory = StudyBarPanel(StatusPanel, "PCategory", QStringLiteral("The category of this answer."));
    PANumber = StudyBarPanel(StatusPanel, "PANumber", QStringLiteral("The number of this answer."));
    PLeft = StudyBarPanel(StatusPanel, "PLeft", QStringLiteral("Total questions remaining in this pass."));
    PLBox = StudyBarPanel(StatusPanel, "PLBox", QStringLiteral("Box # Prior To Promotion/Demotion"));
    SBShowMyAnswer
        = StudyToolButton(StatusPanel, "SBShowMyAnswer", QStyle::SP_FileDialogInfoView, QStringLiteral("Show MY Answer"));
    connect(SBShowMyAnswer, &QToolButton::clicked, this, &TFAnswer::ShowMYAnswer1Click);
    // StudyScorePanels returns its four labels in this order: total, correct, incorrect, percent.
    std::tie(PTotal, PCorrect, PIncorrect, PPercent) = StudyScorePanels(StatusPanel);
    SBComment = StudyToolButton(StatusPanel, "SBComment", QStyle::SP_CustomBase,
        QStringLiteral("Press to get a comment about the answer if the button is enabled."));
    // The comment glyph is drawn larger than the standard tool-button icons.
    SBComment->setIconSize(QSize(24, 24));
    connect(SBComment, &QToolButton::clicked, this, &TFAnswer::SBCommentClick);

    MP2 = new QWidget(StatusPanel);
    MP2->setObjectName(QStringLiteral("MP2"));
    MP2->setToolTip(QStringLiteral("Play/Resume|Stop/Pause|Rewind"));
    // Each entry gives the button kind, the object name and the tool tip. Every press is routed to
    // MP2Click with the kind of the button pressed.
    const TPlayerButtons buttons = CreatePlayerBar(MP2,
        {{TPlayerButton::Play, "MP2Play", "Play/Resume"}, {TPlayerButton::Previous, "MP2Previous", "Rewind"},
            {TPlayerButton::Stop, "MP2Stop", "Stop/Pause"}},
        [this](TPlayerButton button) { MP2Click(button); });
    MP2Play = buttons.Play;
    MP2Stop = buttons.Stop;
    MP2Previous = buttons.Previous;

    // Only the category panel has a stretch factor, so it takes all the spare width and the other
    // items keep their natural size.
    bar->addWidget(PCategory, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{
             PANumber, PLeft, PLBox, SBShowMyAnswer, PTotal, PCorrect, PIncorrect, PPercent, SBComment, MP2})
        bar->addWidget(w);
    layout()->addWidget(StatusPanel);
}

namespace {

// A verdict or leave button: Enter presses it when it has the focus.
QPushButton* verdictButton(QWidget* panel, const char* name, const QString& caption)
{
    QPushButton* b = StudyButton(panel, name, caption);
    // autoDefault makes Enter press whichever of these buttons has the focus, not a single fixed
    // default.
    b->setAutoDefault(true);
    return b;
}

// The leave buttons above the pair's marks, each row centred: in one row
// they would be wider than the smallest window.
QVBoxLayout* twoRows(std::initializer_list<QWidget*> leave, std::initializer_list<QWidget*> marks)
{
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    // The leave row is built first and the marks row second, each with equal stretch on both sides
    // so that it stays centred.
    for (const auto& row : {leave, marks}) {
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        for (QWidget* w : row)
            line->addWidget(w);
        line->addStretch(1);
        rows->addLayout(line);
    }
    return rows;
}

QLabel* indicator(QWidget* panel, const char* name, const QString& text)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QLatin1String(name));
    // The indicators stay hidden until the answer timer shows the one for the verdict.
    label->setFixedSize(32, 32);
    // The indicator shows only an image, so the accessible name carries its meaning.
    label->setAccessibleName(text);
    label->setVisible(false);
    return label;
}

} // namespace

void TFAnswer::CreateAnswerPanels()
{
    // Every panel starts hidden. ShowOnly later reveals the one chosen for the answer.
    const auto addPanel = [this](const char* name) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QLatin1String(name));
        panel->setVisible(false);
        layout()->addWidget(panel);
        return panel;
    };
    // The autopilot stop and pause buttons are made twice, once for each judged panel, and both
    // pairs share the same two handlers.
    const auto autopilotButtons = [this](QWidget* panel, const char* stop, const char* pause) {
        QToolButton* s = StudyToolButton(panel, stop, QStyle::SP_MediaStop, QStringLiteral("Exit Autopilot Mode"));
        QToolButton* p = StudyToolButton(panel, pause, QStyle::SP_MediaPause, QStringLiteral("Pause Autopilot Mode"));
        connect(s, &QToolButton::clicked, this, &TFAnswer::StopAutoPilot);
        connect(p, &QToolButton::clicked, this, &TFAnswer::PauseAutoPilot);
        return std::pair{s, p};
    };

    // DE holds the learner's own verdict buttons.
    DE = addPanel("DE");
    {
        QHBoxLayout* r = StudyRow(DE);
        BBCorrect = verdictButton(DE, "BBCorrect", QStringLiteral("&Correct"));
        BBIncorrect = verdictButton(DE, "BBIncorrect", QStringLiteral("&Incorrect"));
        BBShowAgain = verdictButton(DE, "BBShowAgain", QStringLiteral("&Try Question Again"));
        BBAddToList2 = verdictButton(DE, "BBAddToList2", QStringLiteral("&Add Pair to Priority List"));
        BBDisable2 = verdictButton(DE, "BBDisable2", QStringLiteral("&Disable this Pair"));
        std::tie(SBStop1, SBPause1) = autopilotButtons(DE, "SBStop1", "SBPause1");
        // The autopilot buttons sit in the first row with the verdicts, and the pair's marks sit
        // below them.
        r->addLayout(twoRows({BBCorrect, BBIncorrect, BBShowAgain, SBStop1, SBPause1}, {BBAddToList2, BBDisable2}), 1);
        connect(BBCorrect, &QPushButton::clicked, this, &TFAnswer::BBCorrectClick);
        connect(BBIncorrect, &QPushButton::clicked, this, &TFAnswer::BBIncorrectClick);
        // Try Again in this panel and in MC share BBTryAgainClick.
        connect(BBShowAgain, &QPushButton::clicked, this, &TFAnswer::BBTryAgainClick);
        // Both priority-list buttons, and below them both disable buttons, go to one handler each.
        // That handler refreshes the captions of both copies.
        connect(BBAddToList2, &QPushButton::clicked, this, &TFAnswer::BBAddToList1Click);
        connect(BBDisable2, &QPushButton::clicked, this, &TFAnswer::BBDisable1Click);
    }

    // MC holds the panel for an answer the program has judged. Its right or wrong indicator sits
    // left of the buttons.
    MC = addPanel("MC");
    {
        QHBoxLayout* r = StudyRow(MC);
        // The two indicators share one place.
        auto* place = new QGridLayout;
        place->setContentsMargins(0, 0, 0, 0);
        Image2 = indicator(MC, "Image2", QStringLiteral("Right"));
        Image3 = indicator(MC, "Image3", QStringLiteral("Wrong"));
        place->addWidget(Image2, 0, 0);
        // Both indicators take the same grid cell, so the verdict shows in one place whichever
        // image is visible.
        place->addWidget(Image3, 0, 0);
        auto* room = new QWidget(MC);
        room->setFixedSize(32, 32);
        // The empty 32 by 32 widget keeps the cell's size while both indicators are hidden, so the
        // buttons do not move when one flashes.
        place->addWidget(room, 0, 0);
        BBNextQ = verdictButton(MC, "BBNextQ", QStringLiteral("Show &Next Question"));
        BBTryAgain = verdictButton(MC, "BBTryAgain", QStringLiteral("&Try Question Again"));
        BBAddToList1 = verdictButton(MC, "BBAddToList1", QStringLiteral("&Add Pair to Priority List"));
        BBDisable1 = verdictButton(MC, "BBDisable1", QStringLiteral("&Disable this Pair"));
        std::tie(SBStop4, SBPause4) = autopilotButtons(MC, "SBStop4", "SBPause4");
        r->addLayout(place);
        r->addLayout(twoRows({BBNextQ, BBTryAgain, SBStop4, SBPause4}, {BBAddToList1, BBDisable1}), 1);
        // This spacing matches the indicator's 32-pixel width on the left, so the buttons stay
        // centred across the panel.
        r->addSpacing(32);
        connect(BBNextQ, &QPushButton::clicked, this, &TFAnswer::BBNextQClick);
        connect(BBTryAgain, &QPushButton::clicked, this, &TFAnswer::BBTryAgainClick);
        connect(BBAddToList1, &QPushButton::clicked, this, &TFAnswer::BBAddToList1Click);
        connect(BBDisable1, &QPushButton::clicked, this, &TFAnswer::BBDisable1Click);
    }

    // BR has only a way back to the question.
    BR = addPanel("BR");
    {
        QHBoxLayout* r = StudyRow(BR);
        BBReturnToQuestion = verdictButton(BR, "BBReturnToQuestion", QStringLiteral("&Return to Question"));
        r->addStretch(1);
        r->addWidget(BBReturnToQuestion);
        r->addStretch(1);
        // Return to Question only hides the window, as Next Question does. FormHide then decides
        // what comes next.
        connect(BBReturnToQuestion, &QPushButton::clicked, this, &TFAnswer::BBNextQClick);
    }
}

void TFAnswer::CreatePopupMenus()
{
    // The callbacks are, in order: go to previous, go to number, pair statistics, reset
    // statistics, and the menu's about-to-show. The last lambda adds this window's own Show MY
    // Answer item.
    CreateStudyPopupMenus(this, m_main,
        {[this] { GoToPair1Click(TGoTo::Previous); }, [this] { GoToPair1Click(TGoTo::Number); },
            [this] {
                // Pair statistics belong to the question window. Without one, the item does
                // nothing.
                if (m_main->FQuestion)
                    m_main->FQuestion->PairStatistics1Click();
            },
            [this] { ResetStatusBarStatistics1Click(); }, [this] { PopupMenu1Popup(); }},
        [this](QMenu* menu) {
            ShowMYAnswer1 = menu->addAction(QStringLiteral("&Show MY Answer..."));
            connect(ShowMYAnswer1, &QAction::triggered, this, &TFAnswer::ShowMYAnswer1Click);
            menu->addSeparator();
        });
}

void TFAnswer::ShowOnly(QWidget* panel)
{
    // Exactly one panel stays visible. A panel not in the list hides all three.
    for (QWidget* p : {DE, MC, BR})
        p->setVisible(p == panel);
}

void TFAnswer::SetAutopilotButtons(bool visible)
{
    for (QToolButton* b : {SBStop1, SBPause1, SBStop4, SBPause4})
        b->setVisible(visible);
}

bool TFAnswer::eventFilter(QObject* watched, QEvent* event)
{
    // Sharing the question window's frame, a button here can lie where the
    // question's button was: the second press of a double click on that one,
    // or any press begun before this window showed, is not meant for it.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Any press on a button within one double-click interval of the last show is swallowed. For
    // example, with a 400 ms interval and the show ending at 10000 ms, a press at 10250 ms is
    // dropped and one at 10450 ms passes.
    if (press && qobject_cast<QAbstractButton*>(watched)
        && platform::clock().monotonicMs() - m_shownAtMs < QApplication::doubleClickInterval())
        return true;
    return TStudyWindow::eventFilter(watched, event);
}

void TFAnswer::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint where = event->globalPos();
    // The click is mapped into window coordinates to test it against the status panel. A
    // right-click there opens PopupMenu3; anywhere else opens PopupMenu1.
    if (StatusPanel->geometry().contains(mapFromGlobal(where))) {
        PopupMenu3->popup(where);
        return;
    }
    PopupMenu1->popup(where);
}
