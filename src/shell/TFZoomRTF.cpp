/*
 * Shows a rich-text file full-screen on a given background, reading it as well as it can.
 * LoadRTFIntoView picks the content by the reader's status: RTF as parsed, other files as decoded
 * plain text, and an unreadable file as a one-line message. The window builds its view on first
 * use and is application-modal while shown. It hides on Escape or on a mouse release in the view's
 * viewport, which an event filter watches. The registered handler shows the file on white and
 * returns mrOk at once.
 */
#include "shell/TFZoomRTF.h"

#include "deck/StringUtils.h"
#include "platform/CodePage.h"
#include "platform/gui/QtPrompt.h"
#include "richview/RichEdit.h"
#include "rtf/RTF.h"
#include "shell/ModalResult.h"

#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// An introduction is a page or two; what is beyond this is not shown.
constexpr qint64 MaxPlainTextBytes = 1024 * 1024;

QString PlainTextOf(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    // If the file cannot be opened, the paragraph is empty rather than a message. The bytes are
    // decoded by platform::decode before control characters are removed.
    return WithoutControlCharacters(platform::decode(in.read(MaxPlainTextBytes)));
}

} // namespace

void LoadRTFIntoView(richview::RichView& view, const QString& file)
{
    rvf::Document doc;
    switch (rtf::LoadRTFFile(file, doc)) {
    case rtf::ReadStatus::Ok:
    // A damaged file keeps whatever the reader managed to put into doc.
    case rtf::ReadStatus::Damaged: break;
    case rtf::ReadStatus::NotRTF: doc.setParagraph(PlainTextOf(file), 0); break;
    case rtf::ReadStatus::FileError: doc.setParagraph(file + QStringLiteral(" could not be read."), 0); break;
    }
    view.loadDocument(doc);
}

TFZoomRTF::TFZoomRTF(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FZoomRTF"));
    // A window shown from a modal one must take the input itself to be hidden again.
    setWindowModality(Qt::ApplicationModal);
}

// Made at the first showing: few runs zoom a text.
void TFZoomRTF::BuildWindow()
{
    RichView1 = new richview::RichView(this);
    // Mouse events inside a scroll area arrive at its viewport, so the viewport is the widget
    // watched.
    RichView1->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichView1);
}

void TFZoomRTF::ShowRTFFile(const QString& file, const QColor& background)
{
    if (!RichView1)
        BuildWindow();
    RichView1->setBackgroundColor(background);
    LoadRTFIntoView(*RichView1, file);
    if (const QScreen* shown = screen())
        setGeometry(shown->geometry());
    show();
    raise();
    activateWindow();
    RichView1->setFocus();
}

bool TFZoomRTF::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the release, so the view does not act on the click that closes the
    // window.
    if (watched == RichView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFZoomRTF::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RegisterZoomRTFDialog(platform::QtPrompt& prompt, TFZoomRTF& window)
{
    prompt.registerDialog(QStringLiteral("TFZoomRTF"), [&window](const platform::DialogRequest& request, QWidget*) {
        window.ShowRTFFile(request.args.value(QStringLiteral("RTFFile")).toString(), Qt::white);
        return platform::DialogResult{mrOk, {}};
    });
}
