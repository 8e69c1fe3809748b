/*
 * Carries rich content through the string-based prompt interface. MyAnswerContent writes a
 * document as an RVF stream and Base64-encodes it, and MyAnswerDocument decodes it back. The
 * handler that RegisterMyAnswerDialog installs rebuilds the document and shows it modally in the
 * one TFMyAnswer window.
 */
#include "study/TFMyAnswer.h"

#include "deck/DeckDocuments.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "rvf/RVFStream.h"

#include <QBuffer>

QString MyAnswerContent(const rvf::Document& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    rvf::WriteRVFStream(content, buffer);
    // Base64 keeps the bytes within Latin-1, so the string round-trips through toLatin1.
    return QString::fromLatin1(bytes.toBase64());
}

rvf::Document MyAnswerDocument(const QString& content)
{
    // A copy of the deck's sheet, so that styles the content brings stay out of the deck.
    rvf::Document doc(std::make_shared<rvf::StyleSheet>(*DeckDocuments().RVStyleQ));
    QByteArray bytes = QByteArray::fromBase64(content.toLatin1());
    QBuffer buffer(&bytes);
    // Empty content leaves a document with the sheet and no text.
    if (!bytes.isEmpty() && buffer.open(QIODevice::ReadOnly))
        rvf::AppendRVFStream(doc, buffer);
    return doc;
}

void ShowInMyAnswer(const QString& caption, const rvf::Document& content)
{
    platform::prompt().dialog({MyAnswerDialog, {{MyAnswerCaptionArg, caption}, {MyAnswerContentArg, MyAnswerContent(content)}}});
}

TFMyAnswer::TFMyAnswer(QWidget* mainWindow)
    : TViewerDialog(mainWindow)
{
    setObjectName(QStringLiteral("FMyAnswer"));
}

void TFMyAnswer::FormShow(const QString& caption, const rvf::Document& content)
{
    setWindowTitle(caption);
    ShowContent(content);
}

void RegisterMyAnswerDialog(platform::QtPrompt& prompt, TFMyAnswer& window)
{
    // The window is captured by reference and must outlive the registration.
    prompt.registerDialog(MyAnswerDialog, [&window](const platform::DialogRequest& request, QWidget* parent) {
        window.FormShow(request.args.value(MyAnswerCaptionArg).toString(),
            MyAnswerDocument(request.args.value(MyAnswerContentArg).toString()));
        return platform::DialogResult{platform::ExecDialog(window, parent), {}};
    });
}
