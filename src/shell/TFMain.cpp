#include "shell/TFMain.h"

#include "deck/ProductInfo.h"

TFMain::TFMain(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(ProductTitle);
}
