/*
 * Builds the question window's widgets and routes its keyboard, focus and mouse events. The
 * constructor stacks the regions into the window's layout from the top: status bar, test bar, text
 * and picture, then the hidden answer panels DE, MC, BR and TM. The fill-in and conjugation panels
 * are built only when first asked for and slotted in below MC, which gives the order MC, FI, CO,
 * BR, TM. ShowOnly makes one panel visible at a time. eventFilter turns Enter in the typing boxes
 * into moving on or checking, settles letter shortcuts that clash with the test bar and reports
 * focus moves on the typing boxes.
 */
#include "study/TFQuestion.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/RichEdit.h"
#include "shell/ProgramLook.h"
#include "shell/TFMain.h"
#include "study/GlossaryPanel.h"
#include "study/PictureBox.h"
#include "study/StudyState.h"
#include "study/StudyWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Building the question window: its regions laid out top to bottom, the
// captions and tool tips of its controls, its pop-up menus and timers.

namespace {

// Tool tip shared by every skip button.
const QString SkipTip = QStringLiteral("Skip without scoring or displaying answer");
const QString CheckTip = QStringLiteral("Check and score my answer");
const QString MediaTip = QStringLiteral("Play, Pause and Rewind associated audio clip (if enabled)");

} // namespace

TFQuestion::TFQuestion(TFMain* mainWindow)
    : TStudyWindow(mainWindow)
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("FQuestion"));
    setWindowTitle(QStringLiteral("Question"));

    // Each Create call appends to the window's layout, so this call order is the top-to-bottom
    // order of the regions.
    CreateStatusPanel();
    CreateTestPanel();
    CreateTextAndPicture(QStringLiteral("Question"));
    ScrollBox1->setToolTip(MediaTip);
    CreateAnswerPanels();
    // The player is made after the regions and bound to the Video surface; its finished signal
    // reaches MP1Notify.
    m_player = platform::createMediaPlayer(this);
    m_player->setVideoSurface(Video);
    connect(m_player, &platform::MediaPlayer::finished, this, &TFQuestion::MP1Notify);
    CreatePopupMenus();

    // Page Up and Page Down reach the question text from every control.
    WatchPageKeys();
}

TFQuestion::~TFQuestion() = default;

void TFQuestion::CreateStatusPanel()
{
    StatusPanel = new QFrame(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QHBoxLayout* bar = StudyRow(StatusPanel);
    // Both hint buttons, this one and the test bar's, run SBHintClick.
    SBHint = StudyToolButton(
        StatusPanel, "SBHint", QStyle::SP_MessageBoxQuestion, QStringLiteral("Press to get a hint if the button is enabled."));
    connect(SBHint, &QToolButton::clicked, this, &TFQuestion::SBHintClick);
    SBToggleBrowse = StudyToolButton(StatusPanel, "SBToggleBrowse", QStyle::SP_FileDialogContentsView,
        QStringLiteral("Toggle between browser and normal mode"));
    connect(SBToggleBrowse, &QToolButton::clicked, this, &TFQuestion::SBToggleBrowseClick);
    SBSnooze
        = StudyToolButton(StatusPanel, "SBSnooze", QStyle::SP_BrowserStop, QStringLiteral("Snooze after completing this pair"));
    // Checkable, so the snooze stays marked until it is clicked again.
    SBSnooze->setCheckable(true);
    connect(SBSnooze, &QToolButton::clicked, this, &TFQuestion::SBSnoozeClick);
    PQNumber = StudyBarPanel(StatusPanel, "PQNumber", QStringLiteral("The number of this question."));
    PCategory = StudyBarPanel(StatusPanel, "PCategory", QStringLiteral("The category of this question."));
    PLeft = StudyBarPanel(StatusPanel, "PLeft", QStringLiteral("Total questions remaining in this pass."));
    PLBox = StudyBarPanel(StatusPanel, "PLBox", QStringLiteral("Current Box #"));
    // The four score panels come from one helper and are assigned in the order it returns them.
    std::tie(PTotal, PCorrect, PIncorrect, PPercent) = StudyScorePanels(StatusPanel);
    MP1 = new QWidget(StatusPanel);
    MP1->setObjectName(QStringLiteral("MP1"));
    MP1->setToolTip(MediaTip);
    // Each player button reports itself through the one callback to MP1Click.
    const TPlayerButtons buttons = CreatePlayerBar(MP1,
        {{TPlayerButton::Play, "MP1Play", "Play"}, {TPlayerButton::Stop, "MP1Stop", "Stop"},
            {TPlayerButton::Previous, "MP1Previous", "Rewind"}},
        [this](TPlayerButton button) { MP1Click(button); });
    MP1Play = buttons.Play;
    MP1Stop = buttons.Stop;
    MP1Previous = buttons.Previous;
    for (QWidget* w : std::initializer_list<QWidget*>{SBHint, SBToggleBrowse, SBSnooze, PQNumber})
        bar->addWidget(w);
    // PCategory alone stretches, taking all the spare width of the bar.
    bar->addWidget(PCategory, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{PLeft, PLBox, PTotal, PCorrect, PIncorrect, PPercent, MP1})
        bar->addWidget(w);
    layout()->addWidget(StatusPanel);
}

void TFQuestion::CreateTestPanel()
{
    TestPanel = new QFrame(this);
    TestPanel->setObjectName(QStringLiteral("TestPanel"));
    TestPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Two rows: the counters span both columns of row 0; row 1 holds the stored answer in the
    // stretching column 0 and the move buttons in column 1.
    auto* grid = new QGridLayout(TestPanel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Question"), TestPanel));
    PQTest = StudyBarPanel(TestPanel, "PQTest", QStringLiteral("The number of this question."));
    top->addWidget(PQTest);
    LMaxNum = new QLabel(TestPanel);
    top->addWidget(LMaxNum);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Left Unanswered:"), TestPanel));
    PLeftTest = StudyBarPanel(TestPanel, "PLeftTest", QStringLiteral("Number of questions left unanswered."));
    top->addWidget(PLeftTest);
    top->addStretch(1);
    LRemaining = new QLabel(QStringLiteral("Remaining"), TestPanel);
    top->addWidget(LRemaining);
    PTimer = StudyBarPanel(TestPanel, "PTimer", QStringLiteral("Time remaining to complete this test."));
    PTimer->setMinimumWidth(72);
    top->addWidget(PTimer);
    SBTestHint = StudyToolButton(
        TestPanel, "SBTestHint", QStyle::SP_MessageBoxQuestion, QStringLiteral("Press to get a hint if the button is enabled."));
    connect(SBTestHint, &QToolButton::clicked, this, &TFQuestion::SBHintClick);
    top->addWidget(SBTestHint);
    grid->addLayout(top, 0, 0, 1, 2);

    auto* stored = new QHBoxLayout;
    Label6 = new QLabel(QStringLiteral("Currently Stored Answer "), TestPanel);
    stored->addWidget(Label6);
    MAnswer = new richview::RichEdit(TestPanel);
    MAnswer->setObjectName(QStringLiteral("MAnswer"));
    MAnswer->setReadOnly(true);
    // Read-only and out of the tab chain, so it only displays the stored answer.
    MAnswer->setFocusPolicy(Qt::NoFocus);
    // Room for two text lines plus 10 pixels: a 15-pixel line gives 40.
    MAnswer->setFixedHeight(MAnswer->fontMetrics().height() * 2 + 10);
    stored->addWidget(MAnswer, 1);
    MOnePassWarning
        = new QLabel(QStringLiteral("!!WARNING!!\nThis test only allows ONE pass \nthrough the questions.  "), TestPanel);
    MOnePassWarning->setObjectName(QStringLiteral("MOnePassWarning"));
    MOnePassWarning->setStyleSheet(QStringLiteral("color: #c00000;"));
    stored->addWidget(MOnePassWarning, 1);
    grid->addLayout(stored, 1, 0);

    auto* moves = new QHBoxLayout;
    BBSkip = StudyButton(TestPanel, "BBSkip", QStringLiteral("&Skip"));
    BBNextUnanswered = StudyButton(TestPanel, "BBNextUnanswered", QStringLiteral("&Next Unanswered  "));
    BBBack = StudyButton(TestPanel, "BBBack", QStringLiteral("&B"));
    BBForward = StudyButton(TestPanel, "BBForward", QStringLiteral("&F"));
    BBBack->setIcon(StandardIcon(QStyle::SP_ArrowBack));
    BBForward->setIcon(StandardIcon(QStyle::SP_ArrowForward));
    connect(BBSkip, &QPushButton::clicked, this, &TFQuestion::BBSkipClick);
    connect(BBNextUnanswered, &QPushButton::clicked, this, &TFQuestion::BBNextUnansweredClick);
    connect(BBBack, &QPushButton::clicked, this, &TFQuestion::BBBackClick);
    connect(BBForward, &QPushButton::clicked, this, &TFQuestion::BBForwardClick);
    for (QPushButton* b : {BBSkip, BBNextUnanswered, BBBack, BBForward})
        moves->addWidget(b);
    grid->addLayout(moves, 1, 1);
    grid->setColumnStretch(0, 1);
    layout()->addWidget(TestPanel);
}

// Both glossary panels feed the same three slots, so FI and CO respond alike.
void TFQuestion::ConnectGlossaryPanel(TGlossaryPanel* panel)
{
    connect(panel, &TGlossaryPanel::entryClicked, this, &TFQuestion::SBG1AClick);
    connect(panel->SetNumber, &QSpinBox::valueChanged, this, &TFQuestion::SEAChange);
    connect(panel->OWChar, &QToolButton::clicked, this, &TFQuestion::SBOWCharClick);
}

// Every panel joins the layout hidden; ShowOnly later makes one visible.
QWidget* TFQuestion::AddPanel(QWidget* panel)
{
    layout()->addWidget(panel);
    panel->setVisible(false);
    return panel;
}

void TFQuestion::CreateAnswerPanels()
{
    DE = AddPanel(new QWidget(this));
    DE->setObjectName(QStringLiteral("DE"));
    {
        QHBoxLayout* r = StudyRow(DE);
        BBDispAns = StudyButton(DE, "BBDispAns", QStringLiteral("&Display the Answer"));
        BBSkipNTS = StudyButton(DE, "BBSkipNTS", QStringLiteral("&Skip"), SkipTip);
        r->addStretch(1);
        r->addWidget(BBDispAns);
        r->addWidget(BBSkipNTS);
        r->addStretch(1);
        connect(BBDispAns, &QPushButton::clicked, this, &TFQuestion::BBDispAnsClick);
        connect(BBSkipNTS, &QPushButton::clicked, this, &TFQuestion::BBSkipNTSClick);
    }

    MC = AddPanel(new QWidget(this));
    MC->setObjectName(QStringLiteral("MC"));
    {
        // The instructions above the buttons, two labels to a line, so that
        // the buttons keep their room in the smallest window.
        auto* column = new QVBoxLayout(MC);
        column->setContentsMargins(6, 2, 6, 4);
        column->setSpacing(2);
        // Label2 and Label3 share the first line, Label8 and Label9 the second; a trailing stretch
        // pushes each line to the left.
        for (const auto& line : {std::pair{&Label2, &Label3}, std::pair{&Label8, &Label9}}) {
            auto* text = new QHBoxLayout;
            text->setSpacing(4);
            for (QLabel** label : {line.first, line.second}) {
                *label = new QLabel(MC);
                text->addWidget(*label);
            }
            text->addStretch(1);
            column->addLayout(text);
        }
        auto* r = new QHBoxLayout;
        r->setSpacing(6);
        r->addStretch(1);
        // Choice buttons sit at BBMC[1] to BBMC[6], so the index equals the number passed to
        // BBMCClick; the captions &1 to &6 give Alt plus a digit.
        for (int k = 1; k <= 6; ++k) {
            QPushButton* b = StudyButton(MC, "", u'&' + QString::number(k));
            b->setObjectName(QStringLiteral("BBMC%1").arg(k));
            b->setAccessibleName(QStringLiteral("Choice %1").arg(k));
            // k is captured by value, so each button reports its own number.
            connect(b, &QPushButton::clicked, this, [this, k] { BBMCClick(k); });
            BBMC[size_t(k)] = b;
            r->addWidget(b);
        }
        // The choice buttons' font as built, taken from button 1.
        m_choiceButtonFont = BBMC[1]->font();
        r->addSpacing(12);
        BBMCAll = StudyButton(MC, "BBMCAll", QStringLiteral("&Check"));
        BBMCNone = StudyButton(MC, "BBMCNone", QStringLiteral("&Reenable Buttons"));
        BBSkipNTMC = StudyButton(MC, "BBSkipNTMC", QStringLiteral("&Skip"), SkipTip);
        for (QPushButton* b : {BBMCAll, BBMCNone, BBSkipNTMC})
            r->addWidget(b);
        r->addStretch(1);
        column->addLayout(r);
        connect(BBMCAll, &QPushButton::clicked, this, &TFQuestion::BBMCAllClick);
        connect(BBMCNone, &QPushButton::clicked, this, &TFQuestion::BBMCNoneClick);
        // The choice panel's skip runs the same handler as DE's.
        connect(BBSkipNTMC, &QPushButton::clicked, this, &TFQuestion::BBSkipNTSClick);
    }
    // These lists start here; AdoptTypingPanel appends each typing panel's skip and check button.
    m_skipButtons = {BBSkipNTS, BBSkipNTMC};
    m_checkButtons = {BBMCAll};

    BR = AddPanel(new QWidget(this));
    BR->setObjectName(QStringLiteral("BR"));
    {
        auto* grid = new QGridLayout(BR);
        grid->setContentsMargins(6, 4, 6, 4);
        const struct {
            QPushButton** target;
            const char* name;
            const char* caption;
            const char* tip;
            TNavigation navigation;
        } rows[] = {
            {&BBFirstQuestion, "BBFirstQuestion", "Fi&rst Question", "Go to the first question in the deck", TNavigation::First},
            {&BBPreviousQuestion, "BBPreviousQuestion", "&Previous Question", "Move to previous question", TNavigation::Previous},
            {&BBNextQuestion, "BBNextQuestion", "&Next Question", "Move to next question", TNavigation::Next},
            {&BBLastQuestion, "BBLastQuestion", "&Last Question", "Go to the last question in the deck", TNavigation::Last},
            {&BBShowAnswer, "BBShowAnswer", "&Show Answer", "Display the answer dialog", TNavigation::ShowAnswer},
            {&BBGoToPair, "BBGoToPair", "&Go to Pair...", "Go to a given pair number", TNavigation::GoToPair},
            {&BBFindPair, "BBFindPair", "&Find...", "Find a question based on content", TNavigation::FindPair},
            {&BBFindNext, "BBFindNext", "F&ind Next...", "Find the next question matching the criteria", TNavigation::FindNext},
        };
        int index = 0;
        // Eight buttons, four to a row: index 5, Go to Pair, lands at row 1, column 1. Each button
        // captures its own navigation by value.
        for (const auto& r : rows) {
            *r.target = StudyButton(BR, r.name, QString::fromLatin1(r.caption), QString::fromLatin1(r.tip));
            const TNavigation navigation = r.navigation;
            connect(*r.target, &QPushButton::clicked, this, [this, navigation] { BBNextQuestionClick(navigation); });
            grid->addWidget(*r.target, index / 4, index % 4);
            ++index;
        }
    }

    TM = AddPanel(new QWidget(this));
    TM->setObjectName(QStringLiteral("TM"));
    {
        QHBoxLayout* r = StudyRow(TM);
        BBStartTimed = StudyButton(TM, "BBStartTimed", QStringLiteral("&Start    "), QStringLiteral("Start the Fast Flash mode"));
        BBResetTimed = StudyButton(
            TM, "BBResetTimed", QStringLiteral("&Reset"), QStringLiteral("Restart the sequence from the beginning"));
        BBPauseTimed
            = StudyButton(TM, "BBPauseTimed", QStringLiteral("&Pause"), QStringLiteral("Pause the sequence of questions"));
        connect(BBStartTimed, &QPushButton::clicked, this, &TFQuestion::BBStartTimedClick);
        connect(BBResetTimed, &QPushButton::clicked, this, &TFQuestion::BBResetTimedClick);
        connect(BBPauseTimed, &QPushButton::clicked, this, &TFQuestion::BBPauseTimedClick);
        TB1 = new QSlider(Qt::Horizontal, TM);
        TB1->setObjectName(QStringLiteral("TB1"));
        // Speed runs from 10 to 200, starting at 100 with a tick every 10; the slow end is on the
        // left.
        TB1->setRange(10, 200);
        TB1->setValue(100);
        TB1->setTickInterval(10);
        TB1->setTickPosition(QSlider::TicksBelow);
        TB1->setAccessibleName(QStringLiteral("Speed"));
        CBRandomTimed = new QCheckBox(QStringLiteral("Randomize Pairs"), TM);
        CBRandomTimed->setObjectName(QStringLiteral("CBRandomTimed"));
        for (QPushButton* b : {BBStartTimed, BBResetTimed, BBPauseTimed})
            r->addWidget(b);
        r->addSpacing(12);
        r->addWidget(new QLabel(QStringLiteral("Slow"), TM));
        r->addWidget(TB1, 1);
        r->addWidget(new QLabel(QStringLiteral("Fast"), TM));
        r->addSpacing(12);
        r->addWidget(CBRandomTimed);
    }
}

QWidget* TFQuestion::FillInPanel()
{
    // Built on first request; later calls return the same panel.
    if (!FI)
        CreateFillInPanel();
    return FI;
}

QWidget* TFQuestion::ConjugationPanel()
{
    // As with FillInPanel, the panel is built once, on first request.
    if (!CO)
        CreateConjugationPanel();
    return CO;
}

void TFQuestion::CreateFillInPanel()
{
    FI = new QWidget(this);
    FI->setObjectName(QStringLiteral("FI"));
    auto* grid = new QGridLayout(FI);
    grid->setContentsMargins(6, 4, 6, 4);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(0);
    auto* label1 = new QLabel(QStringLiteral("Enter your "), FI);
    labels->addWidget(label1);
    labels->addWidget(new QLabel(QStringLiteral("answer here: "), FI));
    grid->addLayout(labels, 0, 0);
    EBFillIn = new richview::RichEdit(FI);
    EBFillIn->setObjectName(QStringLiteral("EBFillIn"));
    EBFillIn->setOneParagraph(true);
    // One-line answer boxes: Tab goes on to the next control.
    EBFillIn->setTabChangesFocus(true);
    EBFillIn->setAccessibleName(QStringLiteral("Enter your answer here"));
    label1->setBuddy(EBFillIn);
    grid->addWidget(EBFillIn, 0, 1);
    BBCheckFI = StudyButton(FI, "BBCheckFI", QStringLiteral("&Check"), CheckTip);
    BBSkipNTFIB = StudyButton(FI, "BBSkipNTFIB", QStringLiteral("&Skip"), SkipTip);
    grid->addWidget(BBCheckFI, 0, 2);
    grid->addWidget(BBSkipNTFIB, 0, 3);
    // Each typing panel has its own glossary panel, below the answer row across columns 1 to 3.
    PGlossaryA = new TGlossaryPanel(FI);
    PGlossaryA->setObjectName(QStringLiteral("PGlossaryA"));
    ConnectGlossaryPanel(PGlossaryA);
    grid->addWidget(PGlossaryA, 1, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    connect(BBCheckFI, &QPushButton::clicked, this, &TFQuestion::BBCheckFIClick);
    connect(BBSkipNTFIB, &QPushButton::clicked, this, &TFQuestion::BBSkipNTSClick);
    // Slotted in right below MC and wired into tab order, key watching and the button lists.
    AdoptTypingPanel(FI, MC, {EBFillIn}, BBCheckFI, BBSkipNTFIB);
    // A pair asked back is typed in the question side's colours.
    if (Study().ShowReversed)
        ColourReversedFillIn();
}

void TFQuestion::CreateConjugationPanel()
{
    CO = new QWidget(this);
    CO->setObjectName(QStringLiteral("CO"));
    auto* grid = new QGridLayout(CO);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // Blanks 1 to 3 fill rows 0 to 2 of columns 0 and 1, blanks 4 to 6 the same rows of columns 2
    // and 3: blank 5 has its label at row 1, column 2.
    for (int i = 1; i <= 6; ++i) {
        auto* label = new QLabel(QString::number(i) + u'.', CO);
        label->setObjectName(QStringLiteral("LFIM%1").arg(i));
        auto* box = new richview::RichEdit(CO);
        box->setObjectName(QStringLiteral("E%1FIM").arg(i));
        box->setOneParagraph(true);
        box->setTabChangesFocus(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setAccessibleName(QStringLiteral("Blank %1").arg(i));
        label->setBuddy(box);
        const int column = i <= 3 ? 0 : 2;
        grid->addWidget(label, (i - 1) % 3, column);
        grid->addWidget(box, (i - 1) % 3, column + 1);
        // Stored at index i, so EFIM[1] to EFIM[6] match the blank numbers; index 0 is not filled
        // here.
        LFIM[size_t(i)] = label;
        EFIM[size_t(i)] = box;
    }
    BBCheckFIM = StudyButton(CO, "BBCheckFIM", QStringLiteral("&Check"), CheckTip);
    BBSkipNTFIM = StudyButton(CO, "BBSkipNTFIM", QStringLiteral("&Skip"), SkipTip);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BBCheckFIM);
    buttons->addWidget(BBSkipNTFIM);
    buttons->addStretch(1);
    // The check and skip buttons sit in column 4 across the three blank rows.
    grid->addLayout(buttons, 0, 4, 3, 1);
    PGlossaryC = new TGlossaryPanel(CO);
    PGlossaryC->setObjectName(QStringLiteral("PGlossaryC"));
    ConnectGlossaryPanel(PGlossaryC);
    grid->addWidget(PGlossaryC, 3, 0, 1, 5);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    connect(BBCheckFIM, &QPushButton::clicked, this, &TFQuestion::BBCheckFIMClick);
    connect(BBSkipNTFIM, &QPushButton::clicked, this, &TFQuestion::BBSkipNTSClick);
    // Goes below FI if that panel exists, else below MC, so FI ends up above CO whichever is built
    // first.
    AdoptTypingPanel(CO, FI ? FI : MC, {EFIM.begin() + 1, EFIM.end()}, BBCheckFIM, BBSkipNTFIM);
}

void TFQuestion::AdoptTypingPanel(
    QWidget* panel, QWidget* above, const QList<richview::RichEdit*>& boxes, QPushButton* check, QPushButton* skip)
{
    // The window's layout must be a box layout for insertWidget; if above is not in it, indexOf
    // gives -1 and the panel goes to the top.
    auto* rows = static_cast<QBoxLayout*>(layout());
    rows->insertWidget(rows->indexOf(above) + 1, panel);
    panel->setVisible(false);
    // Tab order, key watching and the button lists all take in the new panel, and its boxes get
    // the typing style and colours.
    TabAfter(above, panel);
    WatchPageKeys(panel->findChildren<QWidget*>() << panel);
    m_typingBoxes += boxes;
    m_skipButtons += skip;
    m_checkButtons += check;
    StyleTypingBoxes(boxes);
    ColourTypingBoxes(boxes);
    // Only the new skip and check buttons are set up; the earlier ones keep their state.
    SetUpAnswerButtons({skip}, {check});
    FitTypingBoxes();
}

void TFQuestion::TabAfter(QWidget* above, QWidget* panel)
{
    // Qt puts a control built later at the end of the window's tab chain:
    // the panel's controls move, one by one, to just after the last of the
    // panel above.
    QWidget* previous = nullptr;
    // Walks the whole chain from the window back to itself and keeps the last focusable descendant
    // of above.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (above->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
            previous = w;
    QWidgetList controls;
    for (QWidget* w = panel->nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (panel->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
            controls += w;
    // Chaining each control after the one before keeps the panel's own order.
    for (QWidget* w : controls) {
        setTabOrder(previous, w);
        previous = w;
    }
}

void TFQuestion::ShowOnly(QWidget* panel)
{
    // Panels not yet built are skipped; a null argument hides every panel.
    for (QWidget* p : {DE, MC, FI, CO, BR, TM})
        if (p)
            p->setVisible(p == panel);
}

bool TFQuestion::EnterInAnswerBox(QObject* box)
{
    if (box == EBFillIn) {
        // Enter in the fill-in box is consumed even when checking is disabled.
        if (BBCheckFI->isEnabled())
            BBCheckFI->click();
        return true;
    }
    // EFIM[0] is skipped; a box that is not one of the blanks leaves Enter to the other handlers.
    const auto typed = std::find(EFIM.begin() + 1, EFIM.end(), box);
    if (typed == EFIM.end())
        return false;
    // Enter goes on to the next blank shown, and checks after the last one.
    const auto next = std::find_if(typed + 1, EFIM.end(), [this](richview::RichEdit* b) { return b->isVisibleTo(this); });
    if (next != EFIM.end())
        (*next)->setFocus(Qt::TabFocusReason);
    else if (BBCheckFIM->isEnabled())
        BBCheckFIM->click();
    return true;
}

bool TFQuestion::eventFilter(QObject* watched, QEvent* event)
{
    // The test bar's "&Next Unanswered  " and "&F" share their letters with
    // "&No" and "&False": a keyboard user in a timed test answers with Alt+N
    // as with Alt+Y, and reaches the test bar's button with Tab.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(event)->isAmbiguous()
        && AnswerByLetter(static_cast<QShortcutEvent*>(event)->key()))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad Enter counts as Enter; any other modifier lets the key through.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && EnterInAnswerBox(watched))
            return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Moving between the controls of the window, not to a menu or another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only boxes registered by AdoptTypingPanel report entry and exit.
        const auto box = std::find(m_typingBoxes.cbegin(), m_typingBoxes.cend(), watched);
        if (box != m_typingBoxes.cend() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (event->type() == QEvent::FocusIn)
                EBFillInEnter(*box);
            else
                EBFillInExit(*box);
        }
    }
    // Only a plain left click on the companion's viewport counts; CompanionClicked decides.
    if (watched == RTFEdit->viewport() && event->type() == QEvent::MouseButtonRelease && CompanionClicked(*event))
        RTFEditClick();
    if (event->type() == QEvent::FocusOut && (watched == Memo1 || watched == RTFEdit)) {
        // Leaving the question text drops its selection.
        auto* view = static_cast<richview::RichView*>(watched);
        // A copy of the cursor has its selection cleared and is set back on the view.
        QTextCursor cursor = view->textCursor();
        cursor.clearSelection();
        view->setTextCursor(cursor);
    }
    // The focus, mouse and selection steps never consume an event; everything not returned above
    // reaches the base filter.
    return TStudyWindow::eventFilter(watched, event);
}

bool TFQuestion::AnswerByLetter(const QKeySequence& letter)
{
    // Only the answer panels are searched, in the order DE, MC, FI, CO, and the first visible,
    // enabled button with the key wins; BR, TM and the test bar never answer this way.
    for (QWidget* panel : {DE, MC, FI, CO}) {
        if (!panel || !panel->isVisible())
            continue;
        for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
            // The whole key sequence must equal the button's shortcut.
            if (button->isVisible() && button->isEnabled() && button->shortcut() == letter) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

bool TFQuestion::CompanionClicked(const QEvent& release) const
{
    // Selecting text or following a link is not a click on the companion.
    const auto& mouse = static_cast<const QMouseEvent&>(release);
    // Left button only, with no selection and no link under the pointer.
    return mouse.button() == Qt::LeftButton && !RTFEdit->textCursor().hasSelection()
        && RTFEdit->anchorAt(mouse.position().toPoint()).isEmpty();
}

void TFQuestion::contextMenuEvent(QContextMenuEvent* event)
{
    const QPoint where = event->globalPos();
    // Right-clicking the visible status bar always opens PopupMenu3.
    if (StatusPanel->isVisible() && StatusPanel->geometry().contains(mapFromGlobal(where))) {
        PopupMenu3->popup(where);
        return;
    }
    // Elsewhere PopupMenu1 opens only when popups are enabled and the deck is not compiled as a
    // test; otherwise no menu appears.
    if (m_popupEnabled && Deck().CompiledKind != ckTest)
        PopupMenu1->popup(where);
}
