#include "platform/gui/QtPrompt.h"
#include "deck/ProductInfo.h"
#include "shell/TFMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));

    platform::QtPrompt prompt;
    platform::setPrompt(&prompt);

    TFMain main;
    main.show();
    const int result = QApplication::exec();
    platform::setPrompt(nullptr);
    return result;
}
