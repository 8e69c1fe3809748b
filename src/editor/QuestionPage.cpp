/*
 * Builds the question page: a splitter whose top pane holds the glossary panel, the question box
 * and the type buttons, and whose bottom pane holds the answer-code buttons and six choice rows.
 * Each widget is named through Named and kept in a public member; the page only creates and lays
 * out widgets and connects no handlers.
 */
#include "editor/QuestionPage.h"

#include "editor/BoxRows.h"
#include "editor/EditorWidgets.h"
#include "editor/GlossaryPanel.h"
#include "richview/RichEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

QuestionPage::QuestionPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestionPage"));
    SplitterQ = PageSplitter(this, "SplitterQ");

    // Children are added to the splitter in order, so this widget is pane 0 and Panel12 is pane 1,
    // the indices the stretch factors at the end use.
    auto* top = new QWidget(SplitterQ);
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(2);
    PGlossaryQ = new GlossaryPanel(top, true);
    topColumn->addWidget(PGlossaryQ);
    auto* memoRow = new QHBoxLayout;
    topColumn->addLayout(memoRow, 1);
    QMemo = NewRichBox(top, "QMemo");
    QMemo->setMinimumHeight(48);
    memoRow->addWidget(QMemo, 1);
    GBQuestionType = Named(new QGroupBox(QStringLiteral("Type of Question"), top), "GBQuestionType");
    auto* types = new QVBoxLayout(GBQuestionType);
    types->setSpacing(0);
    TypeButtons = new QButtonGroup(this);
    // A table of member pointers fills RBStandard through RBYesNo in one loop. TypeButtons gives
    // them ids 0-4 in row order, so the checked id is the row's position.
    const struct {
        QRadioButton* QuestionPage::*button;
        const char* name;
        const char* caption;
    } typeRows[] = {
        {&QuestionPage::RBStandard, "RBStandard", "S&tandard"},
        {&QuestionPage::RBMultipleChoice, "RBMultipleChoice", "Multi&ple Choice"},
        {&QuestionPage::RBFillIn, "RBFillIn", "Fill-in-the-Blan&k"},
        {&QuestionPage::RBTrueFalse, "RBTrueFalse", "T&/F"},
        {&QuestionPage::RBYesNo, "RBYesNo", "&Y/N"},
    };
    int id = 0;
    for (const auto& row : typeRows) {
        auto* button = Named(new QRadioButton(QString::fromUtf8(row.caption), GBQuestionType), row.name);
        types->addWidget(button);
        TypeButtons->addButton(button, id++);
        this->*row.button = button;
    }
    types->addStretch(1);
    // Top alignment keeps the type box at its own height beside the memo, which takes the row's
    // stretch.
    memoRow->addWidget(GBQuestionType, 0, Qt::AlignTop);

    Panel12 = Named(new QWidget(SplitterQ), "Panel12");
    auto* lower = new QVBoxLayout(Panel12);
    lower->setContentsMargins(0, 2, 0, 0);
    lower->setSpacing(2);
    auto* codeRow = new QHBoxLayout;
    lower->addLayout(codeRow);
    LCorrectAnswer = Named(new QLabel(QStringLiteral("Correct Answer:"), Panel12), "LCorrectAnswer");
    codeRow->addWidget(LCorrectAnswer);
    RBAll = Named(new QRadioButton(QStringLiteral("All The Above"), Panel12), "RBAll");
    RBNone = Named(new QRadioButton(QStringLiteral("None Of Above"), Panel12), "RBNone");
    RBCorrect = Named(new QRadioButton(QStringLiteral("From &MC#"), Panel12), "RBCorrect");
    // The group keeps the three answer buttons mutually exclusive; they join it without ids.
    AnswerButtons = new QButtonGroup(this);
    for (QRadioButton* button : {RBAll, RBNone, RBCorrect}) {
        AnswerButtons->addButton(button);
        codeRow->addWidget(button);
    }
    codeRow->addStretch(1);

    GroupBox4 = Named(new QGroupBox(QStringLiteral("Multiple Choice Text"), Panel12), "GroupBox4");
    ChoiceRows = new BoxRowsLayout(BoxRowsLayout::Kind::Choices, GroupBox4);
    // Row k gets the check box and box numbered k + 1, for example CBMC1 with EMC1, and each check
    // box's mnemonic is its number.
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = "CBMC" + QByteArray::number(k + 1);
        auto* check = Named(new QCheckBox(QStringLiteral("&%1").arg(k + 1), GroupBox4), name.constData());
        check->setToolTip(QStringLiteral("Choice %1 is a correct answer").arg(k + 1));
        CBMC[size_t(k)] = check;
        EMC[size_t(k)] = NewRichBox(GroupBox4, ("EMC" + QByteArray::number(k + 1)).constData());
        ChoiceRows->addRow(check, EMC[size_t(k)]);
    }
    lower->addWidget(GroupBox4, 1);
    // Equal stretch factors share a change in height evenly between the two panes.
    SplitterQ->setStretchFactor(0, 1);
    SplitterQ->setStretchFactor(1, 1);
}
