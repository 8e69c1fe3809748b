/*
 * Shows a modal promotion or demotion message. The constructor builds a bold, centred, wrapping
 * label above a centred OK panel and starts a one-second timer that runs for the window's whole
 * life. FormShow runs before each showing: it resets the tick count, hides the OK panel when
 * PromoMessage is 1 and sizes the window. Timer1Timer then closes such a timed window.
 * RegisterTimPromoDialog ties the prompt's TimPromoDialog to this window and fills the label from
 * the request's "CongratLabel" argument.
 */
#include "study/TFTimPromo.h"

#include "deck/AnswerRecording.h"
#include "deck/DeckSetUp.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int ClientWidth = 330;
constexpr int FullHeight = 88;
// The window without its button panel is 41 pixels lower.
constexpr int ShortHeight = FullHeight - 41;

} // namespace

TFTimPromo::TFTimPromo(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , CongratLabel(new QLabel(this))
    , ButtonPanel(new QWidget(this))
    , BBOk(new QPushButton(QStringLiteral("OK"), ButtonPanel))
    , Timer1(new QTimer(this))
    , m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Pair Promotion"));
    setModal(true);

    CongratLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    CongratLabel->setAlignment(Qt::AlignCenter);
    CongratLabel->setWordWrap(true);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setBold(true);
    CongratLabel->setFont(labelFont);

    auto* panelLayout = new QHBoxLayout(ButtonPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addStretch();
    panelLayout->addWidget(BBOk);
    panelLayout->addStretch();
    BBOk->setDefault(true);
    connect(BBOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(CongratLabel, 1);
    layout->addWidget(ButtonPanel);
    setFixedSize(ClientWidth, FullHeight);

    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFTimPromo::Timer1Timer);
    Timer1->start();
}

void TFTimPromo::FormShow()
{
    // The font is taken at each showing, so a change to the main window's font after start-up is
    // picked up.
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    m_ticks = 0;
    const bool timed = SetUp().PromoMessage == 1;
    ButtonPanel->setVisible(!timed);
    // The window keeps its own height unless its text needs more in the font in use.
    layout()->invalidate();
    // This is read after the invalidate so that the current font and the panel's visibility are
    // counted. With PromoMessage 1 the floor is 88 - 41 = 47 pixels, so a label that needs 60
    // pixels at width 330 makes the window 60 tall.
    const int needed = layout()->totalHeightForWidth(ClientWidth);
    setFixedSize(ClientWidth, std::max(timed ? ShortHeight : FullHeight, needed));
    platform::FitTitle(*this);
}

void TFTimPromo::Timer1Timer()
{
    // FormShow zeroes the count, ticks one and two raise it to 2, and tick three closes the
    // window. The timer is never restarted, so its first tick comes anywhere up to a second after
    // showing, and a timed window stays two to three seconds.
    if (m_ticks < 2) {
        ++m_ticks;
        return;
    }
    m_ticks = 0;
    // The timer also ticks while the window is hidden, so only a shown, timed window is closed; a
    // window with its OK panel waits for the button.
    if (isVisible() && SetUp().PromoMessage == 1)
        done(QDialog::Accepted);
}

// OK is also the cancel button: Escape and the close box answer OK.
void TFTimPromo::reject()
{
    accept();
}

void RegisterTimPromoDialog(platform::QtPrompt& prompt, TFTimPromo& window)
{
    // The handler keeps a reference, so the window must outlive every use of TimPromoDialog on
    // this prompt.
    prompt.registerDialog(TimPromoDialog, [&window](const platform::DialogRequest& request, QWidget* parent) {
        window.CongratLabel->setText(request.args.value(QStringLiteral("CongratLabel")).toString());
        window.FormShow();
        platform::ExecDialog(window, parent, platform::DialogPlace::OnScreen); // every way out of the window is OK
        return platform::DialogResult{mrOk, {}};
    });
}
