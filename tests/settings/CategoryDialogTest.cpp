/*
 * Tests TFCatSel, the dialog that splits a deck's category names between an include list and an
 * exclude list, and the helpers behind it. The fixture opens a deck whose six pairs carry the
 * given categories, and RebuildCategoryChoices turns them into choices. When FormShow runs,
 * Deck().SelectedCategories decides which list each choice starts in. OK writes the include list
 * back, but only if it is not empty.
 */
#include "CategoryListTesting.h"
#include "SettingsFixture.h"

#include "settings/CategoryChoices.h"
#include "settings/CategoryLists.h"
#include "settings/TFCatSel.h"
#include "shell/ModalResult.h"
#include "support/Screenshots.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using platform::MsgAnswer;
using testsupport::Select;

class CategoryDialog : public SettingsFixture {
protected:
    // Verbs appears twice and differs from verbs only in case; "0" yields no choice of its own.
    CategoryDialog() { openDeck({{"Verbs"}, {"0"}, {"nouns"}, {"Verbs"}, {"Adjectives"}, {"verbs"}}); }
    TFCatSel dialog;
};

TEST_F(CategoryDialog, ChoicesAreTheNoCategoryEntryAndEachCategoryOnce)
{
    // The no-category entry comes first, then the names in first-seen order, with case kept apart.
    // CategoryNames holds them from index 0 and is empty after the last one.
    EXPECT_EQ(RebuildCategoryChoices(), QStringList({"\"No Category\" Pairs", "Verbs", "nouns", "Adjectives", "verbs"}));
    EXPECT_EQ(Globals().CategoryNames[0], QStringLiteral("\"No Category\" Pairs"));
    EXPECT_EQ(Globals().CategoryNames[4], QStringLiteral("verbs"));
    EXPECT_TRUE(Globals().CategoryNames[5].isEmpty());

    // Included keeps the selected names that are also choices, so "x" is dropped; an empty
    // selection includes every choice.
    const TCategorySplit split = SplitCategories({"a", "b", "c"}, {"c", "x"});
    EXPECT_EQ(split.Included, QStringList({"c"}));
    EXPECT_EQ(split.Excluded, QStringList({"a", "b"}));
    EXPECT_EQ(SplitCategories({"a", "b"}, {}).Included, QStringList({"a", "b"}));
}

TEST_F(CategoryDialog, TheSelectionDecidesWhichListANameStartsIn)
{
    Deck().SelectedCategories = {QStringLiteral("Verbs"), QStringLiteral("\"No Category\" Pairs")};
    dialog.FormShow();
    // Both lists are sorted without regard to case, with the quoted entry first.
    EXPECT_EQ(ListTexts(dialog.LBInclude), QStringList({"\"No Category\" Pairs", "Verbs"}));
    EXPECT_EQ(ListTexts(dialog.LBExclude), QStringList({"Adjectives", "nouns", "verbs"}));
}

TEST_F(CategoryDialog, NamesMoveAcrossAndOkTakesTheIncludedOnes)
{
    Deck().SelectedCategories = {QStringLiteral("Verbs")};
    dialog.FormShow();
    Select(dialog.LBExclude, {"nouns", "Adjectives"});
    dialog.BBIncludeCats->click();
    Select(dialog.LBInclude, {"Verbs"});
    dialog.BBExcludeCats->click();
    EXPECT_EQ(ListTexts(dialog.LBInclude), QStringList({"Adjectives", "nouns"}));
    EXPECT_EQ(ListTexts(dialog.LBExclude), QStringList({"\"No Category\" Pairs", "Verbs", "verbs"}));
    dialog.BBOK->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(Deck().SelectedCategories, QStringList({"Adjectives", "nouns"}));
}

TEST_F(CategoryDialog, ExcludingEveryCategoryKeepsTheDialogAndTheSelection)
{
    Deck().SelectedCategories = {QStringLiteral("nouns")};
    dialog.FormShow();
    dialog.LBInclude->selectAll();
    dialog.BBExcludeCats->click();
    // With nothing included, OK shows a message and leaves the result at mrNone, so the dialog
    // stays open.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("You must select at least one of the categories."));
    dialog.BBOK->click();
    EXPECT_EQ(dialog.result(), mrNone);
    // A Cancel now leaves the deck with the selection it had.
    EXPECT_EQ(Deck().SelectedCategories, QStringList({"nouns"}));
}

TEST_F(CategoryDialog, UntilASelectionIsMadeEveryNameIsIncluded)
{
    const QStringList every{"\"No Category\" Pairs", "Adjectives", "nouns", "Verbs", "verbs"};
    const struct {
        const char* stored;
        QStringList included;
    } cases[] = {
        {"", every},
        {"1", every},
        {"\"No Category\" Pairs", {"\"No Category\" Pairs"}},
        {"Verbs,nouns", {"nouns", "Verbs"}},
    };
    const QString dataFile = env.path(QStringLiteral("Decks/Words.qzd"));
    // SelectedRangeString is read from this data file by ReadSetUp. An empty value or "1" means
    // every name; otherwise it holds comma-separated names.
    Deck().DataFile = Deck().DeckDataFile = Deck().StatsFile = dataFile;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        env.writeFile(QStringLiteral("Decks/Words.qzd"),
            QByteArray("[QUORVANE]\r\nNoPriority=1\r\nSelectedRangeString=") + c.stored + "\r\n");
        ReadSetUp();
        dialog.FormShow();
        EXPECT_EQ(ListTexts(dialog.LBInclude), c.included);
    }
    // OK takes every name, and the next showing offers the same.
    env.writeFile(QStringLiteral("Decks/Words.qzd"), "[QUORVANE]\r\nNoPriority=1\r\nSelectedRangeString=\r\n");
    ReadSetUp();
    dialog.FormShow();
    dialog.BBOK->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(Deck().SelectedCategories.size(), every.size());
    // OK with every name stores the full list rather than an empty one, so NoCategoriesChosen
    // stays false and the next showing includes all of them again.
    EXPECT_FALSE(NoCategoriesChosen());
    dialog.FormShow();
    EXPECT_EQ(ListTexts(dialog.LBInclude), every);
}

TEST_F(CategoryDialog, WithoutASelectionEveryNameIsIncluded)
{
    Deck().SelectedCategories.clear();
    dialog.FormShow();
    EXPECT_EQ(dialog.LBInclude->count(), 5);
    EXPECT_EQ(dialog.LBExclude->count(), 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Categories for Inclusion"));
    Select(dialog.LBInclude, {"nouns", "Verbs"});
    dialog.BBExcludeCats->click();
    // Taken after two names have moved to the exclude list.
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FCatSel"), QStringLiteral("shown")));
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FCatSel"), QStringLiteral("shown-200"), 2));
}

} // namespace
