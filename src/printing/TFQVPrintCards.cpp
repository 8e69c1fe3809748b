/*
 * Options dialog for printing cards, built on TPrintOptionsDialog, whose font size group, font
 * field and options grid it fills. FormShow loads the opened file's print options and the deck's
 * setup into the controls. TakeOptions reads them back: style, sides, stock, offsets, margin and
 * outlines go into the deck's PrintResult, while scale, font size and centring are written
 * straight into the deck setup. Before anything is taken, card font sizes above 50 are lowered to
 * 50 with a message.
 */
#include "printing/TFQVPrintCards.h"

#include "deck/DeckSetUp.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "printing/CardLayout.h"
#include "settings/SettingsDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The same limit of 50 is written out in the message FormCloseQuery shows.
constexpr int MaxCardFontSize = 50;

// Both ends of the range are allowed values; a value set outside it is clamped by the spin box.
QSpinBox* NumberBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Offsets may go either way by up to MaxCardOffset; scales run from 50 to 100 percent.
TFQVPrintCards::TFQVPrintCards(QWidget* mainWindow, std::function<void()> showFilter)
    : TPrintOptionsDialog("FQVPrintCards", mainWindow, std::move(showFilter))
    , RGStyle(new TRadioGroup(QStringLiteral("Card Style"),
          {QStringLiteral("Text-only &cards"), QStringLiteral("Include &graphics")}, "RGStyle", this))
    , RGCardOptions(new TRadioGroup(QStringLiteral("Sides"),
          {QStringLiteral("Print &one side (1-pass)"), QStringLiteral("Print &both sides (2-pass)")}, "RGCardOptions", this))
    , RBSingle(new QRadioButton(QStringLiteral("&1 per page (use setup to set page size)"), this))
    , RBFullSheet(new QRadioButton(QStringLiteral("&>1 per page"), this))
    , CBSize(new QComboBox(this))
    , SEXOffset(NumberBox(this, "SEXOffset", -MaxCardOffset, MaxCardOffset))
    , SEYOffset(NumberBox(this, "SEYOffset", -MaxCardOffset, MaxCardOffset))
    , SECardMargin(NumberBox(this, "SECardMargin", 0, MaxCardMargin))
    , SEXScale(NumberBox(this, "SEXScale", 50, 100))
    , SEYScale(NumberBox(this, "SEYScale", 50, 100))
    , CBCutLines(CheckBox(this, "CBCutLines", QStringLiteral("P&rint card outlines")))
    , CBCenterH(CheckBox(this, "CBCenterH", QStringLiteral("Center &horizontally")))
    , CBCenterV(CheckBox(this, "CBCenterV", QStringLiteral("Center &vertically")))
{
    RBSingle->setObjectName(QStringLiteral("RBSingle"));
    RBFullSheet->setObjectName(QStringLiteral("RBFullSheet"));
    CBSize->setObjectName(QStringLiteral("CBSize"));
    CBSize->setAccessibleName(QStringLiteral("Card stock"));
    // One entry per stock layout in order, so the combo box index is the layout number stored as
    // StockLayout.
    for (int layout = 0; layout < StockLayoutCount; ++layout)
        CBSize->addItem(CardStockText(layout));

    auto* material = new QGroupBox(QStringLiteral("Cards per Page"), this);
    auto* materialColumn = new QVBoxLayout(material);
    // The button group keeps the two buttons exclusive, and both connect to RBSingleClick so the
    // stock list follows whichever is chosen.
    auto* materialGroup = new QButtonGroup(material);
    materialGroup->addButton(RBSingle);
    materialGroup->addButton(RBFullSheet);
    materialColumn->addWidget(RBSingle);
    materialColumn->addWidget(RBFullSheet);
    materialColumn->addWidget(CBSize);
    connect(RBSingle, &QRadioButton::clicked, this, &TFQVPrintCards::RBSingleClick);
    connect(RBFullSheet, &QRadioButton::clicked, this, &TFQVPrintCards::RBSingleClick);

    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("Horizontal offset (1/100 inch):"), SEXOffset);
    sizes->addRow(QStringLiteral("Vertical offset (1/100 inch):"), SEYOffset);
    sizes->addRow(QStringLiteral("Margin inside each card (1/100 inch):"), SECardMargin);
    sizes->addRow(QStringLiteral("Horizontal scale (%):"), SEXScale);
    sizes->addRow(QStringLiteral("Vertical scale (%):"), SEYScale);
    auto* right = new QVBoxLayout;
    right->addLayout(sizes);
    right->addWidget(CBCutLines);
    right->addWidget(CBCenterH);
    right->addWidget(CBCenterV);
    right->addWidget(RGFontSize);
    right->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(RGStyle);
    left->addWidget(RGCardOptions);
    left->addWidget(material);
    left->addStretch(1);
    Options()->addLayout(left, 0, 0);
    Options()->addLayout(right, 0, 1);

    // Tab order runs down the left column and then the right, as the controls are laid out.
    SetTabChain({RGStyle->Item(0), RGStyle->Item(1), RGCardOptions->Item(0), RGCardOptions->Item(1), RBSingle, RBFullSheet,
        CBSize, SEXOffset, SEYOffset, SECardMargin, SEXScale, SEYScale, CBCutLines, CBCenterH, CBCenterV, RGFontSize->Item(0),
        RGFontSize->Item(1), EQPFont});
}

void TFQVPrintCards::FormShow()
{
    const TPrintOptions options = OpenOptions(QStringLiteral("Print Cards from File "));
    const TDeckSetUp& s = SetUp();
    RGStyle->SetItemIndex(options.CardStyle);
    RGCardOptions->SetItemIndex(options.TwoPasses ? 1 : 0);
    // CardStock true means several cards per page, so the two buttons are always set opposite to
    // each other.
    RBFullSheet->setChecked(options.CardStock);
    RBSingle->setChecked(!options.CardStock);
    CBSize->setCurrentIndex(options.StockLayout);
    // setChecked does not emit clicked, so the stock list's enabled state is set here by hand.
    RBSingleClick();
    SEXOffset->setValue(options.XOffset);
    SEYOffset->setValue(options.YOffset);
    SECardMargin->setValue(options.CardMargin);
    // Scale and centring come from the deck setup, not from the file's print options.
    SEXScale->setValue(s.XScale);
    SEYScale->setValue(s.YScale);
    CBCutLines->setChecked(options.CardOutlines);
    ShowFontSize();
    // Only a stored 1 checks the box; any other value leaves it clear.
    CBCenterH->setChecked(s.Center == 1);
    CBCenterV->setChecked(s.CenterV == 1);
    RGStyle->Item(RGStyle->ItemIndex())->setFocus();
}

void TFQVPrintCards::RBSingleClick()
{
    CBSize->setEnabled(RBFullSheet->isChecked());
}

void TFQVPrintCards::TakeOptions()
{
    // Runs first so the deck's card font sizes are no more than 50 by the time the options are
    // read.
    FormCloseQuery();
    // Starts from the opened file's stored options, so fields this dialog does not show keep their
    // values.
    TPrintOptions chosen = ReadPrintOptions(m_opened);
    // Item 1 chooses graphics; any other index, including none chosen, gives text-only cards.
    chosen.CardStyle = RGStyle->ItemIndex() == 1 ? csWithGraphics : csTextOnly;
    chosen.TwoPasses = RGCardOptions->ItemIndex() == 1;
    chosen.CardStock = RBFullSheet->isChecked();
    // currentIndex is -1 when nothing is selected; that is stored as layout 0.
    chosen.StockLayout = std::max(CBSize->currentIndex(), 0);
    chosen.XOffset = SEXOffset->value();
    chosen.YOffset = SEYOffset->value();
    chosen.CardMargin = SECardMargin->value();
    chosen.CardOutlines = CBCutLines->isChecked();
    TDeckSetUp& s = SetUp();
    s.PrintResult = CardPrintResult(m_opened, chosen);
    s.XScale = SEXScale->value();
    s.YScale = SEYScale->value();
    TakeFontSize();
    s.Center = CBCenterH->isChecked() ? 1 : 0;
    s.CenterV = CBCenterV->isChecked() ? 1 : 0;
}

void TFQVPrintCards::FormCloseQuery()
{
    TDeckSetUp& s = SetUp();
    // Both sizes must be within the limit for nothing to happen. With a question size of 60 and an
    // answer size of 40, the message shows once and the sizes become 50 and 40.
    if (s.QPCFontSize <= MaxCardFontSize && s.APCFontSize <= MaxCardFontSize)
        return;
    platform::showMessage(ApplicationTitle,
        QStringLiteral("The font size of printed cards may be at most 50 points. This deck's card font size "
                       "was larger and is now 50."),
        platform::MsgButtons::OK, platform::MsgIcon::Information);
    s.QPCFontSize = std::min(s.QPCFontSize, MaxCardFontSize);
    s.APCFontSize = std::min(s.APCFontSize, MaxCardFontSize);
}
