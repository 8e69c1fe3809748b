/*
 * Builds the pieces the two statistics windows share: value labels and buttons found by object
 * name, a Yes/No confirmation, and the over-time group. Each helper gives its widget a Qt parent,
 * so the window owns it. The group keeps pointers to its four labels so that ShowCounts can refill
 * them at any time after construction.
 */
#include "shell/StatisticsGroups.h"

#include "platform/Prompt.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* ValueLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    // Text can be selected with the mouse so a count can be copied out, but it cannot be edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

bool ConfirmClear(const QString& caption, const QString& question)
{
    // Any answer other than Yes returns false.
    return platform::showMessage(caption, question, platform::MsgButtons::YesNo, platform::MsgIcon::Question)
        == platform::MsgAnswer::Yes;
}

QLabel* AddValueRow(QFormLayout& form, const QString& caption, const char* objectName)
{
    // The label's parent is the form's widget, so the form must already be set on a widget.
    QLabel* value = ValueLabel(form.parentWidget(), objectName);
    form.addRow(caption, value);
    return value;
}

TOverTimeGroup::TOverTimeGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("Correct/Incorrect Over Time"), parent)
    , LCorrectToday(ValueLabel(this, "LCorrectToday"))
    , LIncorrectToday(ValueLabel(this, "LIncorrectToday"))
    , LCorrectSLC(ValueLabel(this, "LCorrectSLC"))
    , LIncorrectSLC(ValueLabel(this, "LIncorrectSLC"))
{
    // Row 0 holds the column headings over columns 1 and 2, and column 0 holds the row captions.
    // Only the two count columns stretch, and they stretch equally, so the captions keep their
    // natural width.
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Correct"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Incorrect"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Today:"), this), 1, 0);
    grid->addWidget(LCorrectToday, 1, 1);
    grid->addWidget(LIncorrectToday, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Since last cleared:"), this), 2, 0);
    grid->addWidget(LCorrectSLC, 2, 1);
    grid->addWidget(LIncorrectSLC, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

void TOverTimeGroup::ShowCounts(long long correctToday, long long incorrectToday, long long correctSLC, long long incorrectSLC)
{
    // QString::number prints the whole value without grouping, so 1234567 shows as "1234567".
    LCorrectToday->setText(QString::number(correctToday));
    LIncorrectToday->setText(QString::number(incorrectToday));
    LCorrectSLC->setText(QString::number(correctSLC));
    LIncorrectSLC->setText(QString::number(incorrectSLC));
}

QPushButton* AddButton(QWidget& window, QBoxLayout& row, const QString& caption, const char* objectName)
{
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(QLatin1String(objectName));
    row.addWidget(button);
    return button;
}
