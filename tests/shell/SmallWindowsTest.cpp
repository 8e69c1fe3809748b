/*
 * Tests the small windows: the startup tips, the about box and credits, the picture viewer and the
 * full-screen picture. The tips are covered from reading the tips file and wrapping the tip
 * number, through the dialog's buttons and settings, to the result it gives through the prompt.
 * The SmallWindows fixture points the shared and help folders into the test environment, so the
 * tips file written by writeTips is the one the dialog reads. ScriptedPrompt expects each message
 * or dialog. Screenshots are saved of each window as shown.
 */
#include "ShellTestEnvironment.h"

#include "deck/ProductInfo.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"
#include "shell/TFAbout.h"
#include "shell/TFBmpview.h"
#include "shell/TFTips.h"
#include "shell/TFZoom.h"
#include "support/Screenshots.h"
#include "support/SourceTree.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

// The tips, the about box and the credits, and the picture windows.

namespace {

using platform::MsgAnswer;

class SmallWindows : public ::testing::Test {
protected:
    // Set before any window is built, so every tips dialog in these tests reads from the test's
    // folders.
    SmallWindows()
    {
        Globals().SharedFolder = env.shared();
        Globals().HelpFolder = env.shared() + QStringLiteral("/Help Files");
    }
    QString writeTips(const QByteArray& bytes) const
    {
        return env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/Help Files/tips.txt"), bytes);
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
};

TEST_F(SmallWindows, TipsAreTheParagraphsOfTheTipsFile)
{
    // A missing file, an empty one and one holding only blank or whitespace lines all give no
    // tips.
    EXPECT_TRUE(ReadStartupTips(env.path(QStringLiteral("none.txt"))).isEmpty());
    EXPECT_TRUE(ReadStartupTips(writeTips("")).isEmpty());
    EXPECT_TRUE(ReadStartupTips(writeTips("\r\n  \r\n\n")).isEmpty());
    // Paragraphs are split at blank lines, even a line holding only a space. CR LF becomes a
    // newline inside a paragraph, and UTF-8 is decoded.
    EXPECT_EQ(ReadStartupTips(writeTips("First tip,\r\non two lines.\r\n\r\n\r\nSecond tip.\n \nThird: caf\xC3\xA9.")),
        (QStringList{
            QStringLiteral("First tip,\non two lines."), QStringLiteral("Second tip."), QStringLiteral("Third: café.")}));
    // Garbage shows as well as it can: no control characters, undecodable bytes replaced.
    const QStringList garbage = ReadStartupTips(writeTips(QByteArray("Ti\x00p\x07 \xFF\xFE one\n\n\x1B[31mtwo", 22)));
    ASSERT_EQ(garbage.size(), 2);
    EXPECT_EQ(garbage[0], QStringLiteral("Tip \uFFFD\uFFFD one"));
    EXPECT_EQ(garbage[1], QStringLiteral("[31mtwo"));
    // A huge file is read only so far.
    QByteArray many;
    for (int i = 0; i < 500; ++i)
        many += "Tip " + QByteArray::number(i) + "\n\n";
    // 500 tips are written, but only 99 come back.
    EXPECT_EQ(ReadStartupTips(writeTips(many)).size(), 99);

    // The shipped file holds the tips of the dialog.
    EXPECT_EQ(ReadStartupTips(SourceTreePath(QStringLiteral("packaging/shared/Help Files/tips.txt"))).size(), 19);
}

// NextTipNumber(last, forward, count) with 19 tips goes from 18 forward to 19, and from 19 forward
// wraps to 1. Out-of-range numbers such as 25 or -3 restart at 1 going forward and at 19 going
// back. Going back, 1 and 0 wrap to 19. With no tips the answer is 0.
TEST_F(SmallWindows, TheNextTipWrapsAroundBothWays)
{
    const struct {
        int last;
        bool forward;
        int next;
    } cases[] = {
        {0, true, 1},
        {1, true, 2},
        {18, true, 19},
        {19, true, 1},
        {25, true, 1},
        {-3, true, 1},
        {2, false, 1},
        {1, false, 19},
        {0, false, 19},
        {25, false, 19},
        {19, false, 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextTipNumber(c.last, c.forward, 19), c.next) << c.last << " " << c.forward;
    EXPECT_EQ(NextTipNumber(4, true, 0), 0);
}

TEST_F(SmallWindows, TheTipsDialogShowsTheNextTipAndKeepsItsNumber)
{
    QByteArray tips;
    for (int i = 1; i <= 19; ++i)
        tips += "Tip number " + QByteArray::number(i) + ".\r\n\r\n";
    writeTips(tips);
    TProgramSettings& s = ProgramSettings();
    // LastStartupTip 19 is the last tip, so showing the dialog wraps to tip 1 and stores 1 back.
    s.LastStartupTip = 19;
    s.WFontName = QStringLiteral("DejaVu Serif");
    s.WFontSize = 11;
    // The dialog takes its font from the W font settings; this style value makes it italic.
    s.WFontStyle = QStringLiteral("[fsItalic]");
    TFTips dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tip of the Day"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Welcome to Quorvane"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Vindale"));
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("Tip number 1."));
    EXPECT_EQ(s.LastStartupTip, 1);
    EXPECT_TRUE(dialog.CBEnableStartupTips->isChecked());
    EXPECT_EQ(dialog.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(dialog.font().italic());
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FTips"), QStringLiteral("first")));
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FTips"), QStringLiteral("first-200"), 2));

    // Back from 1 wraps to 19, back again gives 18, forward gives 19, and each step is stored in
    // LastStartupTip.
    dialog.BBPrevQuestion->click();
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("Tip number 19."));
    dialog.BBPrevQuestion->click();
    EXPECT_EQ(s.LastStartupTip, 18);
    dialog.BBNextQuestion->click();
    EXPECT_EQ(s.LastStartupTip, 19);

    // Unticking the box writes EnableStartupTips 0 at once. A new dialog shown with tips off first
    // shows the message below and starts unticked.
    dialog.CBEnableStartupTips->click();
    EXPECT_EQ(s.EnableStartupTips, 0);
    // Opened again with the tips off, the dialog says how to turn them on.
    prompt.expectMessage(QStringLiteral("Tip of the Day"), MsgAnswer::OK,
        QStringLiteral("If you wish the tips to begin appearing on startup again, check the \"Show Tips on Startup\" box "
                       "before you close the tips dialog."));
    TFTips again;
    again.FormShow();
    EXPECT_FALSE(again.CBEnableStartupTips->isChecked());
    again.CBEnableStartupTips->click();
    EXPECT_EQ(s.EnableStartupTips, 1);
}

TEST_F(SmallWindows, AnEmptyTipsFileSaysSoAndKeepsTheNumber)
{
    // A file of blank lines counts as empty: the dialog shows a notice, and Next leaves the stored
    // number at 7.
    writeTips("\n\n");
    ProgramSettings().LastStartupTip = 7;
    TFTips dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("No tips can be shown: the tips file is missing or empty."));
    dialog.BBNextQuestion->click();
    EXPECT_EQ(ProgramSettings().LastStartupTip, 7);
}

TEST_F(SmallWindows, RunProgramGoesOnAndEveryOtherWayOutCancels)
{
    writeTips("One tip.");
    platform::QtPrompt qtPrompt;
    // The real QtPrompt is installed, with the tips dialog registered on it, so prompt().dialog
    // runs the dialog modally. The previous prompt is put back at the end.
    platform::Prompt* previous = platform::setPrompt(&qtPrompt);
    RegisterTipsDialog(qtPrompt);
    const struct {
        const char* button;
        int result;
    } cases[] = {{"&Run Program", mrOk}, {"&Cancel", mrCancel}, {"", mrCancel}};
    for (const auto& c : cases) {
        // A zero-delay timer fires once the modal loop runs, and acts on the dialog that is then
        // active. The lambda may capture c by reference because dialog() blocks until the dialog
        // ends.
        QTimer::singleShot(0, [&] {
            auto* tips = qobject_cast<TFTips*>(QApplication::activeModalWidget());
            ASSERT_NE(tips, nullptr);
            // An empty button name means closing the window: only Run Program gives mrOk, and
            // Cancel or a close gives mrCancel.
            if (!*c.button)
                tips->close();
            else
                (c.result == mrOk ? tips->BitBtn1 : tips->BitBtn4)->click();
        });
        EXPECT_EQ(platform::prompt().dialog({QStringLiteral("TFTips"), {}}).code, c.result) << c.button;
    }
    platform::setPrompt(previous);
}

TEST_F(SmallWindows, TheAboutBoxNamesTheProductAndLeadsToTheCreditsAndTheWebSite)
{
    QWidget mainWindow;
    QPalette panel = mainWindow.palette();
    // The main window's colour is set so the test can show the about box's text taking its base
    // colour from the parent.
    panel.setColor(QPalette::Window, QColor(0xD8, 0xFE, 0xFC));
    mainWindow.setPalette(panel);
    int visits = 0;
    TFAbout about(&mainWindow, [&] { ++visits; });
    about.FormShow();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quorvane Vindale"));
    EXPECT_EQ(about.LProductTitle->text(), ProductTitle + ProgramVersionSuffix);
    EXPECT_EQ(about.BBOk->text(), QStringLiteral("Thank You for Using an Palvarine Product"));
    EXPECT_EQ(about.BBCredits->text(), QStringLiteral("Credits..."));
    EXPECT_EQ(about.Memo1->palette().color(QPalette::Base), QColor(0xD8, 0xFE, 0xFC));
    EXPECT_TRUE(about.Memo1->toPlainText().contains(QStringLiteral("support@palvarine.example")));
    EXPECT_TRUE(testsupport::saveScreenshot(about, QStringLiteral("FAbout"), QStringLiteral("shown")));

    // A double-click on either picture calls the callback given to TFAbout, so two clicks make two
    // visits.
    for (QLabel* image : {about.Image3, about.Image4}) {
        QMouseEvent twice(
            QEvent::MouseButtonDblClick, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(image, &twice);
    }
    EXPECT_EQ(visits, 2);

    // The credits button opens TFCredits through the prompt; a TFCredits is then built directly to
    // check its texts.
    prompt.expectDialog(QStringLiteral("TFCredits"), {});
    about.BBCredits->click();
    TFCredits credits;
    EXPECT_EQ(credits.windowTitle(), QStringLiteral("Credits"));
    EXPECT_EQ(credits.GroupBox1->title(), QStringLiteral("Third Party Software Components"));
    EXPECT_EQ(credits.GroupBox2->title(), QStringLiteral("Quorvane Vindale v12.0 Beta Team"));
    EXPECT_TRUE(credits.LComponents->text().contains(QStringLiteral("libzip")));
    EXPECT_TRUE(testsupport::saveScreenshot(credits, QStringLiteral("FCredits"), QStringLiteral("shown")));
}

TEST_F(SmallWindows, ThePictureViewerShowsAPictureOrWhyItCannot)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString file = env.path(QStringLiteral("Pictures/Eiffel.png"));
    QDir().mkpath(env.path(QStringLiteral("Pictures")));
    ASSERT_TRUE(picture.save(file));
    // A file whose bytes cannot be read as a picture, besides the readable one saved above.
    const QString broken = env.writeFile(QStringLiteral("Pictures/Broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 15));

    TFBmpview viewer;
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral(".BMP Viewer"));
    EXPECT_TRUE(viewer.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(viewer.minimumSize(), QSize(377, 452));
    // SetPicture loads the file, and image() keeps it at its own 64 by 48 size.
    viewer.SetPicture(file);
    EXPECT_EQ(viewer.image().size(), QSize(64, 48));
    viewer.FormShow();
    EXPECT_TRUE(testsupport::saveScreenshot(viewer, QStringLiteral("FBmpview"), QStringLiteral("picture")));

    // A picture that cannot be read shows as a card with its name; the printer gets none.
    for (const QString& bad : {broken, env.path(QStringLiteral("Pictures/Gone.png"))}) {
        viewer.SetPicture(bad);
        EXPECT_TRUE(viewer.image().isNull());
        EXPECT_FALSE(viewer.Image1->pixmap().isNull());
    }
    EXPECT_TRUE(testsupport::saveScreenshot(viewer, QStringLiteral("FBmpview"), QStringLiteral("broken")));
}

TEST_F(SmallWindows, ThePictureViewersCloseClosesAndOnlyEditStartsTheEditor)
{
    // An "editor" that notes the picture it was given.
    const QString log = env.path(QStringLiteral("editor.log"));
    // The script appends its first argument to the log, so the log shows which picture, if any,
    // the editor was given.
    const QString editor
        = env.writeFile(QStringLiteral("Programs/editor.sh"), ("#!/bin/sh\necho \"$1\" >> '" + log + "'\n").toUtf8());
    // The owner's execute bit lets the script be run directly as the editor.
    QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner);
    TFBmpview viewer;
    viewer.FormShow();
    // Edit stays disabled until GraphicsEditor is set. FormShow reads the setting again each time
    // it is called.
    EXPECT_FALSE(viewer.BBEdit->isEnabled());
    ProgramSettings().GraphicsEditor = editor;
    viewer.FormShow();
    EXPECT_TRUE(viewer.BBEdit->isEnabled());

    viewer.SetPicture(env.path(QStringLiteral("first.png")));
    viewer.show();
    // Close only hides the window. The log must later hold just the second picture, which shows
    // that Close started no editor.
    viewer.BitBtn1->click();
    EXPECT_FALSE(viewer.isVisible());
    viewer.SetPicture(env.path(QStringLiteral("second.png")));
    viewer.show();
    viewer.BBEdit->click();
    EXPECT_FALSE(viewer.isVisible());
    // The editor runs on its own; wait for its note.
    QElapsedTimer waited;
    waited.start();
    // The editor runs apart from the test, so its note is polled for up to 10,000 ms.
    while (!TestEnvironment::readFile(log).contains("second.png") && waited.elapsed() < 10'000)
        QThread::msleep(10);
    EXPECT_EQ(TestEnvironment::readFile(log), env.path(QStringLiteral("second.png")).toUtf8() + '\n');
}

TEST_F(SmallWindows, TheFullWindowPictureCoversTheScreenUntilAClick)
{
    TFZoom zoom;
    // The picture is 4000 by 1000, wider than the screen, with a 4:1 shape.
    QImage picture(4000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    zoom.ShowPicture(picture);
    EXPECT_TRUE(zoom.isVisible());
    // The window covers its screen's whole geometry, on black.
    EXPECT_EQ(zoom.geometry(), zoom.screen()->geometry());
    EXPECT_EQ(zoom.palette().color(QPalette::Window), QColor(Qt::black));
    // A picture larger than the screen is made to fit, keeping its shape.
    const QPixmap shown = zoom.Image1->pixmap();
    // The pixmap's width in device pixels is divided by its pixel ratio before it is compared with
    // the window's logical width.
    EXPECT_LE(shown.width() / shown.devicePixelRatio(), zoom.width());
    EXPECT_EQ(shown.width(), shown.height() * 4);
    EXPECT_TRUE(testsupport::saveScreenshot(zoom, QStringLiteral("FZoom"), QStringLiteral("wide")));
    // A single mouse press anywhere hides the window.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&zoom, &click);
    EXPECT_FALSE(zoom.isVisible());
}

} // namespace
