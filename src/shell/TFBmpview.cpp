/*
 * A top-level picture viewer that builds its controls on first need, keeps the file name and the
 * readable picture, and can hand the file to an external editor. SetPicture and FormShow both call
 * BuildWindow first, so either one may come first.
 */
#include "shell/TFBmpview.h"

#include "deck/ProgramSettings.h"
#include "platform/Process.h"
#include "platform/gui/PictureFiles.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

TFBmpview::TFBmpview(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FBmpview"));
    setWindowTitle(QStringLiteral(".BMP Viewer"));
    // The scroll box and the picture grow and shrink with the window.
    setMinimumSize(377, 452);
    resize(minimumSize());
}

// Made at the first picture or showing, once: few runs view a picture.
void TFBmpview::BuildWindow()
{
    // Image1 doubles as the built flag: once it is set, later calls return at once.
    if (Image1)
        return;
    ScrollBox1 = new QScrollArea(this);
    Image1 = new QLabel(ScrollBox1);
    BBEdit = new QPushButton(QStringLiteral("Edit in Associated Graphics Editor "), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Close"), this);
    Image1->setAlignment(Qt::AlignCenter);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setAlignment(Qt::AlignCenter);
    connect(BBEdit, &QPushButton::clicked, this, &TFBmpview::BBEditClick);
    // Close only closes; the editor has its own button.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    BitBtn1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BBEdit);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ScrollBox1, 1);
    layout->addLayout(buttons);
}

void TFBmpview::SetPicture(const QString& fileName)
{
    BuildWindow();
    m_fileName = fileName;
    const platform::ShownPicture shown = platform::loadPictureFile(fileName);
    // A file that cannot be read still shows its placeholder card, but image() then returns a null
    // QImage.
    m_image = shown.placeholder ? QImage() : shown.image;
    Image1->setPixmap(QPixmap::fromImage(shown.image));
}

void TFBmpview::FormShow()
{
    BuildWindow();
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    // The check runs at each showing, so an editor set later enables the button.
    BBEdit->setEnabled(!platform::findProgram(ProgramSettings().GraphicsEditor).isEmpty());
    // The window is centred on the main window's screen, or on the primary screen when there is
    // none. For example, on a 1920 x 1040 area at 0,0, the 377 x 452 window moves to 771,294.
    if (const QScreen* shown = m_mainWindow ? m_mainWindow->screen() : QGuiApplication::primaryScreen())
        move(shown->availableGeometry().center() - rect().center());
}

void TFBmpview::BBEditClick()
{
    // The always-on-top viewer hides before the editor starts, so it is out of the editor's way.
    hide();
    const QString editor = platform::findProgram(ProgramSettings().GraphicsEditor);
    if (!editor.isEmpty() && !m_fileName.isEmpty())
        platform::startProgram(editor, {m_fileName});
}
