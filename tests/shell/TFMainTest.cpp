/*
 * Opens the main window with startup tips turned off, checks its title, then exits through the
 * File menu's handler and expects the event loop to end with code 0.
 */
#include "shell/TFMain.h"
#include "deck/ProductInfo.h"

#include "ShellTestEnvironment.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST(TFMain, ShowsTheProductTitleAndClosesCleanly)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    ScriptedPrompt prompt;
    EXPECT_EQ(ProductTitle, "Quorvane Vindale v12.0");
    auto* main = new TFMain(QStringList{QStringLiteral("quorvane")});
    // Closing then deletes the window allocated with new.
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->ShowMain();
    EXPECT_EQ(main->windowTitle(), ProductTitle);
    EXPECT_TRUE(main->isVisible());
    // Closing the last window ends the event loop, as the close button does.
    QTimer::singleShot(0, main, &TFMain::FileExitClick);
    EXPECT_EQ(QApplication::exec(), 0);
}
