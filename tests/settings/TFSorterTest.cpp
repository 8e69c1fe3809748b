/*
 * Tests the sort dialog and the function that feeds it. SortColumnNames reads the header row of a
 * table into one name per column, and FormShow puts those names into the dialog's column box. The
 * tests then check the dialog's labels and starting choice, how the column and direction can be
 * changed, and that it takes the font of the window that owns it. Screenshots are saved at two
 * scales and with a large font.
 */
#include "settings/TFSorter.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

#include "rvf/Table.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

TEST(TFSorter, OffersTheFirstRowsCellsAsColumns)
{
    rvf::Document document;
    // Three rows by five columns. Only row 0 supplies names, so the text placed in row 1 must not
    // appear in the result.
    rvf::TRVTableItemInfo table(3, 5, document);
    const QStringList names{"Pair", "Type", "A/F", "H/C", "Category"};
    for (int col = 0; col < names.size(); ++col)
        table.setCellText(0, col, names[col], 0);
    table.setCellText(1, 0, u"not a column", 0);
    EXPECT_EQ(SortColumnNames(table), names);

    // A merged heading leaves the column it covers without a name.
    ASSERT_TRUE(table.MergeCells(0, 2, 2, 1));
    // The merge covers column 3's heading, but the list still has five entries, so each column
    // keeps its position in the list.
    EXPECT_EQ(SortColumnNames(table), QStringList({"Pair", "Type", "A/F", "", "Category"}));
    EXPECT_EQ(SortColumnNames(rvf::TRVTableItemInfo(0, 0, document)), QStringList());
}

TEST(TFSorter, StartsOnTheFirstColumnAscendingAndGivesTheChoice)
{
    QWidget mainWindow;
    QFont font = mainWindow.font();
    font.setPointSize(13);
    mainWindow.setFont(font);
    TFSorter dialog(&mainWindow);
    dialog.FormShow({"Pair", "Type", "A/F", "H/C", "Category", "Question", "Answer"});

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sort Options"));
    EXPECT_EQ(dialog.font().pointSize(), 13);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    const QLabel* label = dialog.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Sort Table By:"));
    // The buddy lets the label's shortcut move focus to the column box.
    EXPECT_EQ(label->buddy(), dialog.CBSortColumn);
    const QGroupBox* direction = dialog.findChild<QGroupBox*>(QStringLiteral("RGAscending"));
    ASSERT_NE(direction, nullptr);
    EXPECT_EQ(direction->title(), QStringLiteral("Direction"));
    EXPECT_EQ(dialog.BBSort->text(), QStringLiteral("Sort"));
    EXPECT_EQ(dialog.BBCancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.BBSort->isDefault());

    EXPECT_EQ(dialog.CBSortColumn->count(), 7);
    EXPECT_EQ(dialog.SortColumn(), 0);
    EXPECT_EQ(dialog.SortDirection(), 1);
    EXPECT_TRUE(dialog.Ascending->isChecked());

    dialog.CBSortColumn->setCurrentIndex(5);
    dialog.Descending->setChecked(true);
    EXPECT_EQ(dialog.SortColumn(), 5);
    EXPECT_EQ(dialog.SortDirection(), 2);

    // Shown again, it starts afresh on the first column.
    dialog.FormShow({"Pair", "Question"});
    // FormShow replaces the earlier seven items instead of adding to them: the count is 2, not 9,
    // and the selection goes back to index 0.
    EXPECT_EQ(dialog.CBSortColumn->count(), 2);
    EXPECT_EQ(dialog.SortColumn(), 0);
}

TEST(TFSorter, Pictured)
{
    TFSorter dialog;
    dialog.FormShow({"Pair", "Type", "A/F", "H/C", "Category", "Question", "Answer", "LBox #"});
    dialog.show();
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFSorter"), QStringLiteral("100")));
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFSorter"), QStringLiteral("200"), 2.0));
    // The dialog must be at least as wide as the column box wants to be, so the longest name, such
    // as "LBox #", is not cut off.
    EXPECT_GE(dialog.width(), dialog.CBSortColumn->sizeHint().width());

    // A large font in the main window: the dialog takes it and grows with it.
    QWidget mainWindow;
    QFont large = mainWindow.font();
    large.setPointSize(20);
    mainWindow.setFont(large);
    TFSorter big(&mainWindow);
    big.FormShow({"Pair", "Type", "Question"});
    big.show();
    EXPECT_EQ(big.font().pointSize(), 20);
    EXPECT_GE(big.BBCancel->width(), big.BBCancel->sizeHint().width());
    // Both are as wide as their title needs; the larger font shows in the height.
    EXPECT_GT(big.height(), dialog.height());
    EXPECT_GE(big.width(), dialog.width());
    EXPECT_TRUE(testsupport::saveScreenshot(big, QStringLiteral("TFSorter"), QStringLiteral("large-font")));
}

} // namespace
