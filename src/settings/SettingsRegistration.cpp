/*
 * Registers the settings dialogs with the prompt under the names callers request. Most windows are
 * built fresh for each request, prepared with FormShow, then run modally. The options dialog is
 * placed on screen, and the batch font dialog also reports whether it changed the deck. Colour and
 * font requests are answered by Qt's standard dialogs, with request arguments translated in and
 * results translated back out. The printer dialogs are registered last, through
 * RegisterPrinterDialogs.
 */
#include "settings/SettingsDialogs.h"

#include "deck/DeckSetUp.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "printing/PrinterSetup.h"
#include "settings/TFBatchFont.h"
#include "settings/TFCatSel.h"
#include "settings/TFHistory.h"
#include "settings/TFLeitner.h"
#include "settings/TFList.h"
#include "settings/TFOptionsDlg.h"
#include "settings/TFRange.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"
#include "study/StudyColours.h"

#include <QColorDialog>
#include <QFontDialog>

namespace {

// A window made for one showing: its show handler, then its modal run.
template <class Window> void RegisterWindow(platform::QtPrompt& prompt, const QString& name, QWidget* mainWindow)
{
    // The window is a local object in the handler, so each request gets a new window that is
    // destroyed on return. Only the modal result goes back.
    prompt.registerDialog(name, [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        Window window(mainWindow, parent);
        window.FormShow();
        return platform::DialogResult{platform::ExecDialog(window, parent), {}};
    });
}

// A Windows colour value (red in the lowest byte) and back.
int WindowsValue(const QColor& colour)
{
    // Example: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The colour dialog with the program's sixteen custom colours ("ColorA=3397FB" ..).
platform::DialogResult ChooseColour(const platform::DialogRequest& request, QWidget* parent)
{
    const QStringList custom = request.args.value(QStringLiteral("CustomColors")).toStringList();
    // At most customCount entries are read, and the text after the first '=' is parsed as
    // hexadecimal. An entry that fails to parse leaves its slot unchanged; an entry with no '=' is
    // read whole, since indexOf gives -1.
    for (qsizetype k = 0; k < custom.size() && k < QColorDialog::customCount(); ++k) {
        bool ok = false;
        const int value = custom[k].mid(custom[k].indexOf(u'=') + 1).toInt(&ok, 16);
        if (ok)
            QColorDialog::setCustomColor(int(k), WindowsColor(value));
    }
    const QColor chosen = QColorDialog::getColor(WindowsColor(request.args.value(QStringLiteral("Color")).toInt()), parent);
    // The dialog returns an invalid colour when it is cancelled.
    if (!chosen.isValid())
        return {mrCancel, {}};
    QStringList kept;
    // Each entry's prefix, up to and including '=', is written back with its slot's current colour
    // as six zero-padded uppercase hex digits, so custom colours edited in the dialog return too.
    for (qsizetype k = 0; k < custom.size() && k < QColorDialog::customCount(); ++k)
        kept.append(custom[k].left(custom[k].indexOf(u'=') + 1)
            + QStringLiteral("%1").arg(WindowsValue(QColorDialog::customColor(int(k))), 6, 16, QLatin1Char('0')).toUpper());
    return {mrOk, {{QStringLiteral("Color"), WindowsValue(chosen)}, {QStringLiteral("CustomColors"), kept}}};
}

// The font dialog; the platform's offers no colour, so the colour stays. A
// deck's font this system lacks ("Arial") is drawn by a substitute, which the
// dialog lists and so opens on; a family left as it opened keeps the deck's name.
platform::DialogResult ChooseFont(const platform::DialogRequest& request, QWidget* parent)
{
    const QString name = request.args.value(QStringLiteral("Name")).toString();
    QFont font(name);
    // Sizes below 1 become 1, because a font's point size must be positive.
    font.setPointSize(std::max(1, request.args.value(QStringLiteral("Size")).toInt()));
    const int style = request.args.value(QStringLiteral("Style")).toInt();
    font.setBold(style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    // The family is replaced by the one the system actually matched, so the dialog opens on a
    // family it lists; opened records that family for the comparison below.
    font.setFamily(QFontInfo(font).family());
    QFontDialog dialog(font, parent);
    const QString opened = dialog.currentFont().family();
    if (platform::ExecDialog(dialog, parent) != QDialog::Accepted)
        return {mrCancel, {}};
    const QFont chosen = dialog.selectedFont();
    const int bits = (chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) | (chosen.underline() ? fsUnderline : 0)
        | (chosen.strikeOut() ? fsStrikeOut : 0);
    return {mrOk,
        {{QStringLiteral("Name"), chosen.family() == opened ? name : chosen.family()},
            {QStringLiteral("Size"), chosen.pointSize()}, {QStringLiteral("Style"), bits},
            {QStringLiteral("Color"), request.args.value(QStringLiteral("Color"))}}};
}

} // namespace

void RegisterSettingsDialogs(platform::QtPrompt& prompt, TFMain* mainWindow)
{
    QWidget* main = mainWindow;
    RegisterWindow<TFList>(prompt, QStringLiteral("TFList"), main);
    RegisterWindow<TFRange>(prompt, QStringLiteral("TFRange"), main);
    RegisterWindow<TFHistory>(prompt, QStringLiteral("TFHistory"), main);
    RegisterWindow<TFLeitner>(prompt, QStringLiteral("TFLeitner"), main);
    RegisterWindow<TFCatSel>(prompt, QStringLiteral("TFCatSel"), main);
    // This dialog is registered by hand rather than through RegisterWindow, because it runs with
    // the OnScreen placement.
    prompt.registerDialog(QStringLiteral("TFOptionsDlg"), [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        TFOptionsDlg window(mainWindow, parent);
        window.FormShow();
        return platform::DialogResult{platform::ExecDialog(window, parent, platform::DialogPlace::OnScreen), {}};
    });
    prompt.registerDialog(QStringLiteral("ColorDialog"), ChooseColour);
    prompt.registerDialog(QStringLiteral("FontDialog"), ChooseFont);
    prompt.registerDialog(QStringLiteral("TFBatchFont"), [main](const platform::DialogRequest&, QWidget* parent) {
        TFBatchFont window(main, parent);
        window.FormShow();
        const int result = platform::ExecDialog(window, parent);
        // BatchFontApplied is returned with either result, because the changes are made before OK
        // or Cancel is pressed.
        return platform::DialogResult{result, {{QStringLiteral("BatchFontApplied"), window.BatchFontApplied}}};
    });
    RegisterPrinterDialogs(prompt);
}
