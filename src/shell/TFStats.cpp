/*
 * Shows the modal file-statistics window for the whole open deck: its path, the counts of pairs,
 * categories, disabled and priority pairs, the history or Leitner-box totals, and today's and
 * long-term counts. The widgets are created by the first FormShow, and the one window then lives
 * as long as the program. RegisterStatsDialog's factory holds the window by reference, refills it
 * and runs it for each request. The clear buttons confirm, clear the deck-wide statistics and
 * refill. Every close goes through done, which calls FormClose; FormClose returns to the study
 * window unless FSubject is visible.
 */
#include "shell/TFStats.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/DeckStatistics.h"
#include "deck/ProgramSettings.h"
#include "deck/UsedFile.h"
#include "platform/WinPath.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/DeckFileNames.h"
#include "shell/ModalResult.h"
#include "shell/ProgramWindows.h"
#include "shell/StatisticsGroups.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The deck's path in the form the recent-files menu uses.
QString DeckPathShown(const QString& path)
{
    // FullUsedFilePaths chooses the file name alone, a shortened path, or the full path for any
    // other value.
    switch (ProgramSettings().FullUsedFilePaths) {
    case ufFileNameOnly: return platform::winpath::fileName(path);
    case ufShortPath: return ShortenUsedFilePath(path);
    default: return path;
    }
}

bool StudentNamed()
{
    // This is the same test the pair-statistics heading uses to decide whether to name the
    // student.
    return ProgramSettings().MultiUser == 1 && !Deck().StudentID.isEmpty();
}

} // namespace

TFStats::TFStats(QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FStats"));
    setWindowTitle(QStringLiteral("File Statistics For..."));
    setModal(true);
}

// Made at the first showing: start-up should not pay for a window only the
// File Statistics command shows.
void TFStats::BuildWindow()
{
    Panel2 = new QLabel(this);
    GroupBox1 = new QGroupBox(QStringLiteral("Deck Information"), this);
    GroupBox2 = new QGroupBox(QStringLiteral("History Mode Status"), this);
    GroupBox4 = new QGroupBox(QStringLiteral("Leitner Box Status"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setWordWrap(true);
    Panel2->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* deckForm = new QFormLayout(GroupBox1);
    LMaxNumber = AddValueRow(*deckForm, QStringLiteral("Number of pairs:"), "LMaxNumber");
    LCategories = AddValueRow(*deckForm, QStringLiteral("Categories:"), "LCategories");
    LDisabled = AddValueRow(*deckForm, QStringLiteral("Disabled pairs:"), "LDisabled");
    LPriority = AddValueRow(*deckForm, QStringLiteral("Priority pairs:"), "LPriority");

    auto* historyForm = new QFormLayout(GroupBox2);
    LUnlearned = AddValueRow(*historyForm, QStringLiteral("Unlearned:"), "LUnlearned");
    LShort = AddValueRow(*historyForm, QStringLiteral("Short-term learned:"), "LShort");
    LLong = AddValueRow(*historyForm, QStringLiteral("Long-term learned:"), "LLong");

    auto* boxes = new QGridLayout(GroupBox4);
    // Box 0 sits at row 0, column 0. Boxes 1 to 5 fill column 0, rows 1 to 5, and boxes 6 to 9
    // fill column 1, rows 1 to 4; for example, box 6 gives (5 % 5 + 1, 5 / 5) = (1, 1).
    for (int box = 0; box < int(LB.size()); ++box) {
        QLabel*& label = LB[std::size_t(box)];
        label = new QLabel(GroupBox4);
        label->setObjectName(QStringLiteral("LB%1").arg(box));
        // Box 0, the pool, heads the first column; boxes 1-9 follow in two columns.
        boxes->addWidget(label, box == 0 ? 0 : (box - 1) % 5 + 1, box == 0 ? 0 : (box - 1) / 5);
    }

    GroupBox3 = new TOverTimeGroup(this);
    // These four pointers are aliases of labels that GroupBox3 creates and owns.
    LCorrectToday = GroupBox3->LCorrectToday;
    LIncorrectToday = GroupBox3->LIncorrectToday;
    LCorrectSLC = GroupBox3->LCorrectSLC;
    LIncorrectSLC = GroupBox3->LIncorrectSLC;

    auto* buttons = new QHBoxLayout;
    BBClearToday = AddButton(*this, *buttons, QStringLiteral("Clear &Today"), "BBClearToday");
    BBClearLongTerm = AddButton(*this, *buttons, QStringLiteral("Clear &Long Term"), "BBClearLongTerm");
    // The Advanced button is created with no caption and stays hidden.
    BBAdvanced = AddButton(*this, *buttons, QString(), "BBAdvanced");
    BBAdvanced->hide();
    buttons->addStretch();
    BBClose = AddButton(*this, *buttons, QStringLiteral(" &Close"), "BBClose");
    BBClose->setDefault(true);
    connect(BBClearToday, &QPushButton::clicked, this, &TFStats::BBClearTodayClick);
    connect(BBClearLongTerm, &QPushButton::clicked, this, &TFStats::BBClearLongTermClick);
    connect(BBClose, &QPushButton::clicked, this, &TFStats::BBCloseClick);

    auto* groups = new QGridLayout;
    groups->addWidget(GroupBox1, 0, 0);
    // The history and the Leitner group take turns by the study mode.
    groups->addWidget(GroupBox2, 0, 1);
    // Both groups share one grid cell; FormShow hides one of them, so only one is ever shown.
    groups->addWidget(GroupBox4, 0, 1);
    groups->addWidget(GroupBox3, 1, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addLayout(groups, 1);
    layout->addLayout(buttons);
}

void TFStats::FormShow()
{
    if (!Panel2)
        BuildWindow();
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    // The title is set again on each showing, because the student ID can change between showings.
    setWindowTitle(StudentNamed() ? QStringLiteral("Statistics for Student ID ") + deck.StudentID + QStringLiteral(" from:")
                                  : QStringLiteral("Statistics from:"));
    Panel2->setText(DeckPathShown(OpenedDeckFile(deck.SourceFile, deck.DeckDataFile, deck.CompiledKind)));

    // The deck is counted once per showing, and all labels are filled from that one result.
    const TFileStatistics stats = CountFileStatistics();
    LMaxNumber->setNum(stats.Pairs);
    LCategories->setNum(stats.Categories);
    LDisabled->setNum(stats.Disabled);
    LPriority->setNum(stats.Priority);
    LUnlearned->setNum(stats.History[hsUnlearned]);
    LShort->setNum(stats.History[hsShortTerm]);
    LLong->setNum(stats.History[hsLongTerm]);
    GroupBox3->ShowCounts(stats.CorrectToday, stats.IncorrectToday, stats.CorrectSLC, stats.IncorrectSLC);

    const bool leitner = s.QAMode == qmLeitner;
    GroupBox2->setVisible(!leitner);
    GroupBox4->setVisible(leitner);
    for (int box = 0; box < int(LB.size()); ++box) {
        QLabel* label = LB[std::size_t(box)];
        label->setText(QStringLiteral("Box %1 - %2").arg(box).arg(stats.LeitnerBox[std::size_t(box)]));
        // Box 0 is shown only when UseBin0 is 1. Boxes 1 to 3 are always shown, and higher boxes
        // up to LeitnerBoxes; for example, with LeitnerBoxes 5, boxes 1 to 5 are shown.
        label->setVisible(box == 0 ? deck.UseBin0 == 1 : box <= 3 || box <= s.LeitnerBoxes);
    }
    // The window lives as long as the program: it takes the size of what it
    // shows now, not of the group it showed first.
    adjustSize();
}

void TFStats::BBClearTodayClick()
{
    if (!ConfirmClear(
            QStringLiteral("Reset Today's Statistics"), QStringLiteral("This will reset today's Statistics - are you sure?")))
        return;
    ClearTodayStatistics();
    FormShow();
}

void TFStats::BBClearLongTermClick()
{
    if (!ConfirmClear(QStringLiteral("Reset Long Term Statistics"),
            QStringLiteral("This will reset the long term Statistics - are you sure?")))
        return;
    ClearLongTermStatistics();
    FormShow();
}

void TFStats::BBCloseClick()
{
    // accept goes through the done override, so Close also runs FormClose.
    accept();
}

void TFStats::FormClose()
{
    // The subject outline shows this window over itself and stays in front.
    if (!ProgramWindowVisible(u"FSubject"))
        ReturnToStudyWindow();
}

void TFStats::done(int result)
{
    // The base class closes the dialog first, so the study window is brought forward after this
    // window has closed.
    QDialog::done(result);
    FormClose();
}

void RegisterStatsDialog(platform::QtPrompt& prompt, TFStats& window)
{
    // The lambda holds a reference to the window, so the window must outlive the registration. The
    // result is always mrOk.
    prompt.registerDialog(QStringLiteral("TFStats"), [&window](const platform::DialogRequest&, QWidget* parent) {
        window.FormShow();
        platform::ExecDialog(window, parent);
        return platform::DialogResult{mrOk, {}};
    });
}
