/*
 * Defines the about box and the credits box and registers both with the prompt as the named
 * dialogs "TFAbout" and "TFCredits". Each registered handler builds its dialog on the stack, runs
 * it modally through ExecDialog, and always reports mrOk. The about box reaches the credits only
 * by name through the prompt. The web-site visit is a callback handed in from outside and stored
 * in the dialog.
 */
#include "shell/TFAbout.h"

#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/MakerLinks.h"
#include "shell/ModalResult.h"
#include "shell/ProgramLook.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Picture(QWidget* parent, int size)
{
    auto* label = new QLabel(parent);
    // Every picture is the program picture drawn at the given size in pixels and centred in its
    // label.
    label->setPixmap(ProgramPicture(size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString Components()
{
    // %1 becomes the Qt version that qVersion() reports at run time.
    return QStringLiteral("Qt %1 - windows, rich text, pictures, printing and sound\n"
                          "libzip and zlib - study and test archives\n"
                          "libjpeg-turbo - JPEG pictures\n"
                          "libbacktrace from GCC - the crash report\n"
                          "The Liberation and DejaVu fonts")
        .arg(QString::fromLatin1(qVersion()));
}

} // namespace

TFAbout::TFAbout(QWidget* mainWindow, std::function<void()> visitWebSite)
    : QDialog(mainWindow)
    , Image1(Picture(this, 32))
    , Image2(Picture(this, 32))
    , Image3(Picture(this, 96))
    , Image4(Picture(this, 96))
    , LProductTitle(new QLabel(ProductTitle + ProgramVersionSuffix, this))
    , LNotice(new QLabel(QStringLiteral("Copyright \u00A9 Palvarine Software. All rights reserved."), this))
    , Memo1(new QPlainTextEdit(this))
    , BBCredits(new QPushButton(QStringLiteral("Credits..."), this))
    , BBOk(new QPushButton(QStringLiteral("Thank You for Using an Palvarine Product"), this))
    , m_mainWindow(mainWindow)
    , m_visitWebSite(std::move(visitWebSite))
{
    setObjectName(QStringLiteral("FAbout"));
    QFont title = LProductTitle->font();
    title.setBold(true);
    // The title is 1.4 times the label's default size; for example, 9 points become 12.6.
    title.setPointSizeF(title.pointSizeF() * 1.4);
    LProductTitle->setFont(title);
    LProductTitle->setAlignment(Qt::AlignCenter);
    LNotice->setAlignment(Qt::AlignCenter);
    Memo1->setReadOnly(true);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPlainText(QStringLiteral("We would like to hear what you think of Quorvane, and what would make it more useful to "
                                       "you. Please send your comments and suggestions to ")
        + MakerSupportAddress
        + QStringLiteral(".\n\nDouble-click either of the large pictures to visit the Palvarine web site."));
    // Only the two large pictures are watched, so a double-click on the small pictures beside the
    // title does nothing.
    for (QLabel* image : {Image3, Image4}) {
        image->installEventFilter(this);
        image->setToolTip(MakerWebSite);
        image->setCursor(Qt::PointingHandCursor);
    }
    BBOk->setDefault(true);
    // OK only accepts; the registered handler never looks at the dialog's result.
    connect(BBOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBCredits, &QPushButton::clicked, this, &TFAbout::BBCreditsClick);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(Image1);
    titleRow->addWidget(LProductTitle, 1);
    titleRow->addWidget(Image2);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Image3);
    middle->addWidget(Memo1, 1);
    middle->addWidget(Image4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BBCredits);
    buttons->addStretch();
    buttons->addWidget(BBOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(LNotice);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(600, 320);
}

void TFAbout::FormShow()
{
    // Without a main window, the dialog keeps its default font and the memo keeps its default
    // colours.
    if (m_mainWindow) {
        setFont(m_mainWindow->font());
        QPalette palette = Memo1->palette();
        // The read-only memo takes the main window's Window colour as its Base colour, so it looks
        // like part of the panel rather than an input box.
        palette.setColor(QPalette::Base, m_mainWindow->palette().color(QPalette::Window));
        Memo1->setPalette(palette);
    }
    // The product and edition without the version.
    setWindowTitle(QStringLiteral("About ") + ApplicationTitle);
}

void TFAbout::Image4DblClick()
{
    // With no callback given, the double-click does nothing.
    if (m_visitWebSite)
        m_visitWebSite();
}

void TFAbout::BBCreditsClick()
{
    // The request carries no arguments; the handler registered in RegisterAboutDialogs builds the
    // dialog.
    platform::prompt().dialog({QStringLiteral("TFCredits"), {}});
}

bool TFAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Either large picture leads to the same handler, and the event is consumed so the label does
    // nothing else with it.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Image3 || watched == Image4)) {
        Image4DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TFCredits::TFCredits(QWidget* parent)
    : QDialog(parent)
    , Image1(Picture(this, 64))
    , GroupBox1(new QGroupBox(QStringLiteral("Third Party Software Components"), this))
    , LComponents(new QLabel(Components(), GroupBox1))
    , GroupBox2(new QGroupBox(ProductTitle + QStringLiteral(" Beta Team"), this))
    , LTesters(
          new QLabel(QStringLiteral("Everyone who tried the early builds of this version and told us what to mend."), GroupBox2))
    , LThanks(new QLabel(QStringLiteral("Palvarine Software thanks everyone whose work and advice went into Quorvane."), this))
    , BBOk(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("FCredits"));
    setWindowTitle(QStringLiteral("Credits"));
    LTesters->setWordWrap(true);
    LThanks->setWordWrap(true);
    LThanks->setAlignment(Qt::AlignCenter);
    QFont large = LThanks->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    LThanks->setFont(large);
    (new QVBoxLayout(GroupBox1))->addWidget(LComponents);
    (new QVBoxLayout(GroupBox2))->addWidget(LTesters);
    BBOk->setDefault(true);
    connect(BBOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* groups = new QVBoxLayout;
    groups->addWidget(GroupBox1);
    groups->addWidget(GroupBox2);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(groups, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LThanks, 1);
    layout->addWidget(BBOk, 0, Qt::AlignRight);
    resize(520, 380);
}

void RegisterAboutDialogs(platform::QtPrompt& prompt, QWidget* mainWindow, std::function<void()> visitWebSite)
{
    prompt.registerDialog(QStringLiteral("TFAbout"), [mainWindow, visitWebSite](const platform::DialogRequest&, QWidget* parent) {
        // A new about box is made each time, with the main window as its parent whatever parent
        // the request brings. FormShow runs before exec, so the font and colours are set before it
        // first paints.
        TFAbout about(mainWindow, visitWebSite);
        about.FormShow();
        platform::ExecDialog(about, parent);
        return platform::DialogResult{mrOk, {}};
    });
    prompt.registerDialog(QStringLiteral("TFCredits"), [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        // The credits sit on the requesting window, which is the about box when asked from there;
        // without one, they fall back to the main window.
        TFCredits credits(parent ? parent : mainWindow);
        if (mainWindow)
            credits.setFont(mainWindow->font());
        platform::ExecDialog(credits, parent);
        return platform::DialogResult{mrOk, {}};
    });
}
