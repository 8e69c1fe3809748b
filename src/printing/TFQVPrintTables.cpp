/*
 * Options dialog for printing tables, built on TPrintOptionsDialog with its font size group and
 * font field. FormShow fills the style, margin and random order from the opened file's print
 * options and the orientation from the deck setup. TakeOptions writes the first three back as the
 * deck's PrintResult, then the font size and the orientation.
 */
#include "printing/TFQVPrintTables.h"

#include "deck/DeckSetUp.h"
#include "printing/PrintOptions.h"
#include "settings/SettingsDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFQVPrintTables::TFQVPrintTables(QWidget* mainWindow, std::function<void()> showFilter)
    : TPrintOptionsDialog("FQVPrintTables", mainWindow, std::move(showFilter))
    // Only the three tables of text are offered; companions and the introduction are not printed.
    , RGStyle(new TRadioGroup(QStringLiteral("Table Style"),
          {QStringLiteral("&Text-only table (Q && A)"), QStringLiteral("Text-only table (&Q only)"),
              QStringLiteral("Text-only table (&A only)")},
          "RGStyle", this))
    , SEBottomMargin(new QSpinBox(this))
    , CBTableRandom(new QCheckBox(QStringLiteral("Randomize pair order"), this))
    , RGOrient(new TRadioGroup(
          QStringLiteral("Orientation"), {QStringLiteral("Portrait"), QStringLiteral("Landscape")}, "RGOrient", this))
{
    SEBottomMargin->setObjectName(QStringLiteral("SEBottomMargin"));
    // The spin box counts tenths of an inch, as its label says.
    SEBottomMargin->setRange(0, MaxTableMargin);
    CBTableRandom->setObjectName(QStringLiteral("CBTableRandom"));
    auto* margin = new QFormLayout;
    margin->addRow(QStringLiteral("Left and top margin") + QStringLiteral(" (tenths of an inch):"), SEBottomMargin);
    auto* left = new QVBoxLayout;
    left->addWidget(RGStyle);
    left->addLayout(margin);
    left->addWidget(CBTableRandom);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(RGFontSize);
    right->addWidget(RGOrient);
    right->addStretch(1);
    Options()->addLayout(left, 0, 0);
    Options()->addLayout(right, 0, 1);

    // Tab order goes down the left column, then through the font controls and the orientation.
    SetTabChain({RGStyle->Item(0), RGStyle->Item(1), RGStyle->Item(2), SEBottomMargin, CBTableRandom, RGFontSize->Item(0),
        RGFontSize->Item(1), EQPFont, RGOrient->Item(0), RGOrient->Item(1)});
}

void TFQVPrintTables::FormShow()
{
    const TPrintOptions options = OpenOptions(QStringLiteral("Print Tables from File "));
    const TDeckSetUp& s = SetUp();
    RGStyle->SetItemIndex(options.TableStyle);
    SEBottomMargin->setValue(options.TableMargin);
    CBTableRandom->setChecked(options.RandomizeTable);
    ShowFontSize();
    // Only a stored 1 shows landscape; any other value shows portrait.
    RGOrient->SetItemIndex(s.PrintOrient == 1 ? 1 : 0);
    // If no style is selected the index is -1, so focus falls back to the first item.
    RGStyle->Item(std::max(RGStyle->ItemIndex(), 0))->setFocus();
}

void TFQVPrintTables::TakeOptions()
{
    TPrintOptions chosen = ReadPrintOptions(m_opened);
    // With no style selected, -1 is stored as style 0.
    chosen.TableStyle = std::max(RGStyle->ItemIndex(), 0);
    chosen.TableMargin = SEBottomMargin->value();
    chosen.RandomizeTable = CBTableRandom->isChecked();
    TDeckSetUp& s = SetUp();
    s.PrintResult = TablePrintResult(m_opened, chosen);
    TakeFontSize();
    // The orientation is always stored as 1 for landscape or 0 for portrait.
    s.PrintOrient = RGOrient->ItemIndex() == 1 ? 1 : 0;
}
