#include "platform/gui/QtPrompt.h"

#include "platform/gui/DialogOwner.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {
namespace {

QMessageBox::StandardButtons standardButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton standardButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::OK: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

MsgAnswer answerOf(int button, MsgButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    default:
        // Escape or the close box on a box without Cancel answers like Windows: OK or No.
        if (buttons == MsgButtons::OK)
            return MsgAnswer::OK;
        if (buttons == MsgButtons::YesNo)
            return MsgAnswer::No;
        return MsgAnswer::Cancel;
    }
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// "Decks (*.qzs;*.qzu)" becomes "Decks (*.qzs;*.qzu) (*.[qQ][zZ][sS] *.[qQ][zZ][uU])": deck names from
// Windows come in either case, while the dialog matches as the file system
// does. The dialog shows the text before the last parentheses.
QString CaseBlindFilter(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    if (open < 0 || !filter.endsWith(u')'))
        return filter;
    QString patterns;
    for (const QChar c : QStringView(filter).sliced(open)) {
        if (c.toLower() != c.toUpper())
            patterns += u'[' + c.toLower() + c.toUpper() + u']';
        else if (c == u';')
            patterns += u' ';
        else
            patterns += c;
    }
    return filter + u' ' + patterns;
}

// A message box sets its size from its text only as it shows, so it is placed
// on its window again then, before it appears: placed with the size it had
// before, a long text put it far up and left, on a small window in the corner.
class PlacedMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        PlaceDialog(*this, parentWidget());
    }
};

} // namespace

MsgAnswer QtPrompt::message(const MessageRequest& request)
{
    PlacedMessageBox box(iconOf(request.icon), request.caption, request.text,
        request.namedButtons.empty() ? standardButtons(request.buttons) : QMessageBox::NoButton, WindowInUse());
    for (const auto& [answer, caption] : request.namedButtons)
        box.addButton(standardButton(answer))->setText(caption);
    if (request.defaultAnswer)
        box.setDefaultButton(standardButton(*request.defaultAnswer));
    return answerOf(ExecDialog(box, box.parentWidget()), request.buttons);
}

std::optional<QString> QtPrompt::input(const InputRequest& request)
{
    QInputDialog dialog(WindowInUse());
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    dialog.setTextEchoMode(request.password ? QLineEdit::Password : QLineEdit::Normal);
    if (request.maxLength > 0) {
        if (auto* edit = dialog.findChild<QLineEdit*>())
            edit->setMaxLength(request.maxLength);
    }
    if (ExecDialog(dialog, dialog.parentWidget()) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPrompt::file(const FileRequest& request)
{
    QFileDialog dialog(WindowInUse(), request.caption, request.folder);
    QStringList filters;
    for (const QString& filter : request.filters)
        filters.append(CaseBlindFilter(filter));
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(CaseBlindFilter(request.selectedFilter));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    switch (request.mode) {
    case FileRequest::Mode::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Mode::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.askToReplace);
        // A name typed without an extension takes the one of the filter chosen.
        if (!request.defaultSuffix.isEmpty())
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
                if (suffix.hasMatch())
                    dialog.setDefaultSuffix(suffix.captured(1).toLower());
            });
        break;
    case FileRequest::Mode::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (ExecDialog(dialog, dialog.parentWidget()) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

DialogResult QtPrompt::dialog(const DialogRequest& request)
{
    const auto it = m_dialogs.constFind(request.name);
    if (it == m_dialogs.constEnd()) {
        qWarning("No dialog registered under the name %s", qPrintable(request.name));
        return {};
    }
    // A window shown a moment ago may not be active yet: the one the request
    // names owns the dialog. Each window shows itself as a dialog of the
    // window passed on (ExecDialog), which gets the keyboard back after it.
    auto* owner = qobject_cast<QWidget*>(request.args.value(DialogOwner).value<QObject*>());
    return (*it)(request, owner && owner->isVisible() ? owner->window() : WindowInUse());
}

void QtPrompt::registerDialog(const QString& name, DialogFactory factory)
{
    m_dialogs.insert(name, std::move(factory));
}

} // namespace platform
