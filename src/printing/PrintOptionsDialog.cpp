/*
 * Builds the shared frame of the card and table option dialogs: a font-size choice, an options
 * grid that subclasses fill, and a row of buttons. OpenOptions corrects the deck's stored string
 * and reads it, and a subclass's TakeOptions writes it back. AnyOptionOKClick ties the two to the
 * print state, so the command knows whether to preview and whether to reopen the dialog
 * afterwards. Cancel, Esc and the window's close button all end in reject.
 */
#include "printing/PrintOptionsDialog.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "platform/WinPath.h"
#include "printing/PrintCommand.h"
#include "printing/PrintState.h"
#include "printing/PrinterSetup.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "shell/StatisticsGroups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PrintHelpContext = 11;

} // namespace

TPrintOptionsDialog::TPrintOptionsDialog(const char* name, QWidget* mainWindow, std::function<void()> showFilter)
    : QDialog(mainWindow)
    , RGFontSize(new TRadioGroup(
          QStringLiteral("Font Size"), {QStringLiteral("Original"), QStringLiteral("All forced to")}, "RGFontSize", this))
    , EQPFont(new QLineEdit(this))
    , m_mainWindow(mainWindow)
    , m_options(new QGridLayout)
    , m_showFilter(std::move(showFilter))
{
    setObjectName(QLatin1String(name));
    setModal(true);
    EQPFont->setObjectName(QStringLiteral("EQPFont"));
    EQPFont->setAccessibleName(QStringLiteral("Forced font size"));
    // Wide enough for five digits, plus room for the frame.
    EQPFont->setMaximumWidth(EQPFont->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    // The edit goes into the radio group's own layout, after its buttons.
    RGFontSize->layout()->addWidget(EQPFont);

    auto* buttons = new QHBoxLayout;
    BBSelectOutputFilter = AddButton(*this, *buttons, QStringLiteral("&Set Output Filtering..."), "BBSelectOutputFilter");
    BBPrintSetup = AddButton(*this, *buttons, QStringLiteral("&Setup"), "BBPrintSetup");
    buttons->addStretch(1);
    OKBtn = AddButton(*this, *buttons, QStringLiteral("OK"), "OKBtn");
    OKBtn->setDefault(true);
    BBPreview = AddButton(*this, *buttons, QStringLiteral("&Preview"), "BBPreview");
    BBCancel = AddButton(*this, *buttons, QStringLiteral("Cancel"), "BBCancel");
    BBHelp = AddButton(*this, *buttons, QStringLiteral("&Help"), "BBHelp");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_options, 1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { AnyOptionOKClick(false); });
    connect(BBPreview, &QPushButton::clicked, this, [this] { AnyOptionOKClick(true); });
    connect(BBCancel, &QPushButton::clicked, this, &TPrintOptionsDialog::BBCancelClick);
    connect(BBPrintSetup, &QPushButton::clicked, this, &TPrintOptionsDialog::BBPrintSetupClick);
    connect(BBSelectOutputFilter, &QPushButton::clicked, this, &TPrintOptionsDialog::BBSelectOutputFilterClick);
    connect(BBHelp, &QPushButton::clicked, this, &TPrintOptionsDialog::BBHelpClick);
    // Only the second choice, "All forced to", allows typing a size.
    connect(RGFontSize, &TRadioGroup::itemClicked, this, [this](int index) { EQPFont->setEnabled(index == 1); });
    ShowToolTipsWhileTipsEnabled(*this);
}

TPrintOptions TPrintOptionsDialog::OpenOptions(const QString& captionStart)
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    setWindowTitle(captionStart + platform::winpath::fileName(Deck().SourceFile).toUpper());
    TDeckSetUp& s = SetUp();
    // The corrected string is written back to the deck's settings before it is read, so m_opened
    // always has 16 characters for the writers.
    s.PrintResult = CheckedPrintResult(s.PrintResult);
    m_opened = s.PrintResult;
    return ReadPrintOptions(m_opened);
}

void TPrintOptionsDialog::SetTabChain(std::initializer_list<QWidget*> options)
{
    std::vector<QWidget*> chain(options);
    chain.insert(chain.end(), {BBSelectOutputFilter, BBPrintSetup, OKBtn, BBPreview, BBCancel, BBHelp});
    // Links each widget to the next, so the options come first and the buttons follow in the order
    // they were added.
    for (size_t k = 1; k < chain.size(); ++k)
        setTabOrder(chain[k - 1], chain[k]);
}

void TPrintOptionsDialog::ShowFontSize()
{
    const TDeckSetUp& s = SetUp();
    // An OriginalFontSize of 1 selects the second item and enables the edit; any other value
    // selects the first item.
    RGFontSize->SetItemIndex(s.OriginalFontSize == 1 ? 1 : 0);
    EQPFont->setText(QString::number(s.QPTFontSize));
    EQPFont->setEnabled(s.OriginalFontSize == 1);
}

void TPrintOptionsDialog::TakeFontSize()
{
    TDeckSetUp& s = SetUp();
    s.OriginalFontSize = RGFontSize->ItemIndex() == 1 ? 1 : 0;
    // A size that is not a whole number above 0 leaves the setting as it was.
    if (const std::optional<int> size = WholeNumber(EQPFont->text()); size && *size > 0)
        s.QPTFontSize = *size;
}

void TPrintOptionsDialog::AnyOptionOKClick(bool preview)
{
    TPrintState& state = PrintState();
    if (preview) {
        PrintPreviewWarning();
        // Nothing is built for a refused preview; the options stay to be changed.
        if (state.WarningDlgResult != WarningResultOK)
            return;
    }
    // After a preview the options dialog comes back; after OK it does not.
    state.PrintDialogAgain = preview;
    TakeOptions();
    // The options are written before the dialog closes, so the command reads the new choices
    // whichever result it gets.
    done(preview ? PreviewResult : mrOk);
}

void TPrintOptionsDialog::BBCancelClick()
{
    reject();
}

void TPrintOptionsDialog::reject()
{
    PrintState().PrintDialogAgain = false;
    // Closes with mrCancel instead of QDialog::Rejected, so the command tests one set of result
    // codes; clearing PrintDialogAgain stops the dialog from coming back.
    QDialog::done(mrCancel);
}

void TPrintOptionsDialog::BBPrintSetupClick()
{
    RunPrinterSetup();
}

void TPrintOptionsDialog::BBSelectOutputFilterClick()
{
    if (m_showFilter)
        m_showFilter();
}

void TPrintOptionsDialog::BBHelpClick()
{
    OpenHelp(PrintHelpContext);
}

void TPrintOptionsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        BBHelpClick();
        return;
    }
    // Other keys keep QDialog's handling, such as Esc calling reject.
    QDialog::keyPressEvent(event);
}
