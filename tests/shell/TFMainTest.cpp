#include "deck/ProductInfo.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QTimer>
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(TFMain, ShowsTheProductTitleAndClosesCleanly)
{
    EXPECT_EQ(ProductTitle, "Quorvane Vindale v12.0");
    auto* main = new TFMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    EXPECT_EQ(main->windowTitle(), ProductTitle);
    EXPECT_TRUE(main->isVisible());
    // Closing the last window ends the event loop, as the close button does.
    QTimer::singleShot(0, main, &QWidget::close);
    EXPECT_EQ(QApplication::exec(), 0);
}
