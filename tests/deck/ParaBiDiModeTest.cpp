/*
 * Tests the paragraph direction helpers. SetParaBiDiMode returns the index of a style equal to the
 * given one but with the requested direction, reusing a match or appending a non-standard copy.
 * SetRichDataBiDiMode moves each item of a document onto such styles.
 */
#include "deck/ParaBiDiMode.h"
#include "deck/DeckDocuments.h"

#include <gtest/gtest.h>

TEST(ParaBiDiMode, AnEqualStyleIsReusedElseACopyIsAdded)
{
    rvf::StyleSheet sheet = *MakeDeckStyleSheet();
    ASSERT_EQ(sheet.ParaStyles.size(), 2u);
    // No right-to-left style exists yet, so a copy of centred style 1 is appended at 2. Later
    // calls reuse the match, and style 2 with no direction leads back to 1.
    const int rightToLeft = SetParaBiDiMode(sheet, 1, rvf::rvbdRightToLeft);
    ASSERT_EQ(rightToLeft, 2);
    EXPECT_EQ(sheet.ParaStyles[2].Alignment, rvf::rvaCenter);
    EXPECT_EQ(sheet.ParaStyles[2].BiDiMode, rvf::rvbdRightToLeft);
    EXPECT_FALSE(sheet.ParaStyles[2].Standard);
    EXPECT_EQ(SetParaBiDiMode(sheet, 1, rvf::rvbdRightToLeft), 2);
    EXPECT_EQ(SetParaBiDiMode(sheet, 2, rvf::rvbdRightToLeft), 2);
    EXPECT_EQ(SetParaBiDiMode(sheet, 0, rvf::rvbdUnspecified), 0);
    EXPECT_EQ(SetParaBiDiMode(sheet, 2, rvf::rvbdUnspecified), 1) << "back to the centred style";
    EXPECT_EQ(sheet.ParaStyles.size(), 3u);
}

TEST(ParaBiDiMode, EveryItemOfACellTakesTheDirection)
{
    rvf::Document document(MakeDeckStyleSheet());
    // The line break splits this text into two items, giving four items in all. Plain items move
    // to style 2 and the centred one to a new style 3.
    document.addParagraph(u"first\r\nsecond line", 1, 0);
    document.addParagraph(u"centred", 1, 1);
    document.addParagraph(u"plain again", 1, 0);
    SetRichDataBiDiMode(document, rvf::rvbdRightToLeft);
    ASSERT_EQ(document.ItemCount(), 4);
    EXPECT_EQ(document.item(0).ParaNo, 2);
    EXPECT_EQ(document.item(1).ParaNo, 2);
    EXPECT_EQ(document.item(2).ParaNo, 3);
    EXPECT_EQ(document.item(3).ParaNo, 2);
    EXPECT_EQ(document.styleSheet().ParaStyles.size(), 4u);
    EXPECT_EQ(document.styleSheet().ParaStyles[3].Alignment, rvf::rvaCenter);
}
