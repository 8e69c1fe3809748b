#include "shell/TFMain.h"

#include "shell/ProductInfo.h"

TFMain::TFMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(ProductTitle);
}
