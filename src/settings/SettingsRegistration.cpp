#include "settings/SettingsDialogs.h"

#include "platform/gui/QtPrompt.h"
#include "settings/TFBatchFont.h"
#include "settings/TFCatSel.h"
#include "settings/TFHistory.h"
#include "settings/TFLeitner.h"
#include "settings/TFList.h"
#include "settings/TFRange.h"
#include "shell/TFMain.h"

namespace {

// A window made for one showing: its show handler, then its modal run.
template <class Window> void RegisterWindow(platform::QtPrompt& prompt, const QString& name, QWidget* mainWindow)
{
    prompt.registerDialog(name, [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        Window window(mainWindow, parent);
        window.FormShow();
        return platform::DialogResult{window.exec(), {}};
    });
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
    prompt.registerDialog(QStringLiteral("TFBatchFont"), [main](const platform::DialogRequest&, QWidget* parent) {
        TFBatchFont window(main, parent);
        window.FormShow();
        const int result = window.exec();
        return platform::DialogResult{result, {{QStringLiteral("BatchFontApplied"), window.BatchFontApplied}}};
    });
}
