/*
 * Holds the helpers the settings dialogs share. These are a right-aligned OK, Cancel and Help row,
 * a radio-button group box that maps buttons to indexes through QButtonGroup ids, the parsing and
 * checking of whole numbers typed into line edits, a tool-tip filter tied to the deck's
 * EnableTips, and opening help. Dialogs call AllWholeNumbers before NumberIn, so NumberIn's
 * fallback to 0 is not what a user's typing produces.
 */
#include "settings/SettingsDialogs.h"

#include "deck/DeckSetUp.h"
#include "platform/Prompt.h"
#include "shell/HelpWindow.h"
#include "shell/StatisticsGroups.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

TDialogButtons AddDialogButtons(QBoxLayout& layout, QDialog& dialog, const QString& okCaption, const QString& cancelCaption)
{
    auto* row = new QHBoxLayout;
    // The stretch pushes the buttons to the right end of the row.
    row->addStretch(1);
    TDialogButtons buttons;
    buttons.OKBtn = AddButton(dialog, *row, okCaption, "OKBtn");
    buttons.OKBtn->setDefault(true);
    buttons.CancelBtn = AddButton(dialog, *row, cancelCaption, "CancelBtn");
    buttons.HelpBtn = AddButton(dialog, *row, QStringLiteral("&Help"), "HelpBtn");
    layout.addLayout(row);
    return buttons;
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, const char* name, QWidget* parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(this);
    for (int k = 0; k < items.size(); ++k) {
        auto* item = new QRadioButton(items[k], this);
        item->setObjectName(QLatin1String(name) + QString::number(k));
        // Each button's id is its position in items, so ItemIndex, SetItemIndex and Item all use
        // the same index; checkedId gives -1 when none is checked.
        m_group->addButton(item, k);
        column->addWidget(item);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::itemClicked);
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* item = m_group->button(index)) {
        item->setChecked(true);
        return;
    }
    // No item: none is chosen.
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // switched off just for this step.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QRadioButton* TRadioGroup::Item(int index) const
{
    return static_cast<QRadioButton*>(m_group->button(index));
}

int TRadioGroup::Count() const
{
    return int(m_group->buttons().size());
}

std::optional<int> WholeNumber(const QString& text)
{
    bool ok = false;
    // The text is parsed as 64-bit so that values too large for an int can be caught: " -12 "
    // gives -12, while "3000000000" parses but exceeds the int maximum and gives nothing.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

bool AllWholeNumbers(std::initializer_list<TNumberBox> boxes)
{
    for (const TNumberBox& number : boxes) {
        // The boxes are checked in list order, and the check stops at the first bad one.
        if (WholeNumber(number.box->text()))
            continue;
        platform::showMessage(QStringLiteral("Data Error"),
            QStringLiteral("Error in ") + number.what + QStringLiteral(" value - must be a whole number - please re-enter"),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        number.box->setFocus();
        number.box->selectAll();
        return false;
    }
    return true;
}

int NumberIn(const QLineEdit* box)
{
    // Text that is not a whole number gives 0.
    return WholeNumber(box->text()).value_or(0);
}

namespace {

// Swallows tool tips while the deck's tips are off.
class TToolTipGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // EnableTips is read at each tool-tip event, so switching tips on or off takes effect
        // without reinstalling the filter; returning true drops the event.
        if (event->type() == QEvent::ToolTip && SetUp().EnableTips != 1)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ShowToolTipsWhileTipsEnabled(QWidget& window)
{
    // The gate is parented to the window and goes with it. Only the children that exist now get
    // the filter, so controls added later are not gated.
    auto* gate = new TToolTipGate(&window);
    window.installEventFilter(gate);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(gate);
}

void OpenHelp(int context)
{
    // Help pages are opened by their full paths, so the current folder stays the deck's.
    ShowHelpContext(context);
}
