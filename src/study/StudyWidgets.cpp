/*
 * Makes the status-bar panels, buttons, tool buttons and rows that both study windows build alike.
 * Also centres a text box's text upright and fills a status bar's count and score panels from the
 * deck session, its settings and the shared study state.
 */
#include "study/StudyWidgets.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "shell/ProgramLook.h"
#include "study/QuestionRules.h"
#include "study/StudyState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolButton>

QLabel* StudyBarPanel(QWidget* parent, const char* name, const QString& tip)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setToolTip(tip);
    panel->setMinimumWidth(40);
    panel->setAutoFillBackground(true);
    return panel;
}

std::tuple<QLabel*, QLabel*, QLabel*, QLabel*> StudyScorePanels(QWidget* bar)
{
    // Each score panel's tip ends with the same note about resetting by a right click on the bar.
    const QString reset = QStringLiteral(" - can be reset by right-clicking this bar.");
    return {StudyBarPanel(bar, "PTotal", QStringLiteral("Total questions asked in this session") + reset),
        StudyBarPanel(bar, "PCorrect", QStringLiteral("Total questions answered correctly in this session") + reset),
        StudyBarPanel(bar, "PIncorrect", QStringLiteral("Total questions answered incorrectly in this session") + reset),
        StudyBarPanel(bar, "PPercent", QStringLiteral("Percentage of questions answered correctly during this session") + reset)};
}

QPushButton* StudyButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QToolButton* StudyToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    // The tip doubles as the accessible name, since the button shows only an icon.
    b->setIcon(StandardIcon(icon));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    return b;
}

QHBoxLayout* StudyRow(QWidget* panel)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    return layout;
}

void CentreTextVertically(QTextEdit* box)
{
    // The margin is first set back to 4, so the document is measured without the last centring's
    // margin. Half the free height then goes above, never less than 4: a 200-high viewport with an
    // 80-high document gets a top margin of 60, and a text taller than the box keeps 4.
    QTextFrame* root = box->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setTopMargin(4);
    root->setFrameFormat(format);
    const qreal free = box->viewport()->height() - box->document()->size().height();
    format.setTopMargin(std::max<qreal>(4, free / 2));
    root->setFrameFormat(format);
}

void ShowStatusCounts(const TStatusPanels& panels)
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    const bool preview = Study().EditorPreview;
    // Scored means any mode ordered before qmBrowse, or any mode at all while previewing.
    const bool scored = s.QAMode < qmBrowse || preview;
    panels.Left->setText(QString::number(PoolCountForMode()));
    // The pool count is hidden in a preview, even though the score shows there.
    panels.Left->setVisible(scored && !preview);
    // A negative pair number turns into a huge size_t and fails the range check below, so the box
    // panel is then blank, as it is for a pair past the end of the box list.
    const size_t n = size_t(deck.CurrentPairNo);
    panels.Box->setText(n < deck.LeitnerBox.size() ? QString::number(deck.LeitnerBox[n]) : QString());
    panels.Box->setVisible(scored && s.QAMode == qmLeitner);
    const TScoreTexts score = SessionScoreTexts();
    const std::pair<QLabel*, QString> texts[] = {{panels.Total, score.Total}, {panels.Correct, score.Correct},
        {panels.Incorrect, score.Incorrect}, {panels.Percent, score.Percent}};
    // Every score panel shows and hides together, following only the scored state.
    for (const auto& [panel, text] : texts) {
        panel->setVisible(scored);
        panel->setText(text);
    }
}
