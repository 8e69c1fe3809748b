/*
 * Tests the spelling, thesaurus and speller-options dialogs. Buttons are clicked and fields set,
 * and each test checks the Answer or Values that come back. The dialogs are also saved as
 * screenshots. The last test registers the dialogs with QtPrompt and checks that a prompt goes to
 * the window named by DialogOwner.
 */
#include "platform/gui/SpellingDialogs.h"
#include "platform/SpellingPrompts.h"
#include "platform/gui/QtPrompt.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::spelling;

TEST(SpellingDialogs, ASynonymIsPutInWithoutItsNote)
{
    // Only a last bracketed note is removed, along with the space before it. A bracket earlier in
    // the text stays, as "(a) b (c)" shows.
    EXPECT_EQ(SynonymText(QStringLiteral("fast (similar term)")), QStringLiteral("fast"));
    EXPECT_EQ(SynonymText(QStringLiteral("nerve cell")), QStringLiteral("nerve cell"));
    EXPECT_EQ(SynonymText(QStringLiteral("(a) b (c)")), QStringLiteral("(a) b"));
    EXPECT_EQ(SynonymText(QString()), QString());
}

TEST(SpellingDialogs, TheSpellingDialogAnswersWithTheButtonAndTheWordChosen)
{
    TSpellingDialog dialog(QStringLiteral("wrold"), {QStringLiteral("world"), QStringLiteral("word")}, false);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Spelling"));
    // The first suggestion fills the change box. Change is the default button when there are
    // suggestions, and Ignore when there are none.
    EXPECT_EQ(dialog.EChangeTo->text(), QStringLiteral("world"));
    EXPECT_TRUE(dialog.BChange->isDefault());
    dialog.adjustSize();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(dialog, QStringLiteral("spelling"), QStringLiteral("word")));
    dialog.LSuggestions->setCurrentRow(1);
    dialog.BChangeAll->click();
    EXPECT_EQ(dialog.Answer().code, saChangeAll);
    // Choosing row 1 makes the second suggestion the replacement.
    EXPECT_EQ(dialog.Answer().values.value(QStringLiteral("Replacement")).toString(), QStringLiteral("word"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    TSpellingDialog none(QStringLiteral("qqzz"), {}, false);
    EXPECT_TRUE(none.BIgnore->isDefault());
    none.BCancel->click();
    EXPECT_EQ(none.Answer().code, saCancel);
    none.reject();
    // Both the Cancel button and a plain reject answer cancel.
    EXPECT_EQ(none.Answer().code, saCancel);
}

TEST(SpellingDialogs, ARepeatedWordCanOnlyBeKeptOrDeleted)
{
    TSpellingDialog dialog(QStringLiteral("the"), {}, true);
    EXPECT_EQ(dialog.BChange->text(), QStringLiteral("&Delete"));
    for (QWidget* hidden :
        std::initializer_list<QWidget*>{dialog.EChangeTo, dialog.LSuggestions, dialog.BIgnoreAll, dialog.BChangeAll, dialog.BAdd})
        EXPECT_TRUE(hidden->isHidden());
    dialog.adjustSize();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(dialog, QStringLiteral("spelling"), QStringLiteral("repeated")));
    dialog.EChangeTo->setText(QStringLiteral("stray"));
    dialog.BChange->click();
    EXPECT_EQ(dialog.Answer().code, saChange);
    // For a repeated word, Change acts as Delete, so text typed into the hidden box is not used as
    // the replacement.
    EXPECT_TRUE(dialog.Answer().values.value(QStringLiteral("Replacement")).toString().isEmpty());
}

TEST(SpellingDialogs, TheThesaurusShowsMeaningsAndLooksUpSynonyms)
{
    QStringList looked;
    // The lookup is given each word the dialog asks about. Only "quick" has meanings.
    TThesaurusDialog dialog(QStringLiteral("quick"), [&looked](const QString& word) {
        looked.push_back(word);
        if (word == u"quick")
            return std::vector<ThesaurusMeaning>{
                {QStringLiteral("(adj) speedy"), {QStringLiteral("speedy"), QStringLiteral("fast (similar term)")}},
                {QStringLiteral("(adj) agile"), {QStringLiteral("agile"), QStringLiteral("nimble")}}};
        return std::vector<ThesaurusMeaning>{};
    });
    EXPECT_EQ(dialog.LMeanings->count(), 2);
    EXPECT_EQ(dialog.EReplaceWith->text(), QStringLiteral("speedy"));
    dialog.adjustSize();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(dialog, QStringLiteral("thesaurus"), QStringLiteral("quick")));
    dialog.LMeanings->setCurrentRow(1);
    dialog.LSynonyms->setCurrentRow(1);
    // Choosing the second meaning and then its second synonym fills the replacement with "nimble".
    EXPECT_EQ(dialog.EReplaceWith->text(), QStringLiteral("nimble"));
    dialog.LSynonyms->setCurrentRow(0);
    emit dialog.LSynonyms->itemDoubleClicked(dialog.LSynonyms->item(0));
    // A double-click looks up the chosen synonym. "agile" has no meanings, so the list shows a
    // placeholder and Replace stays off until a word is typed.
    EXPECT_EQ(looked, (QStringList{"quick", "agile"}));
    EXPECT_EQ(dialog.LMeanings->item(0)->text(), QStringLiteral("(no meanings found)"));
    EXPECT_FALSE(dialog.BReplace->isEnabled());
    dialog.EReplaceWith->setText(QStringLiteral("lively"));
    EXPECT_TRUE(dialog.BReplace->isEnabled());
}

TEST(SpellingDialogs, TheOptionsDialogGivesBackWhatWasChosen)
{
    const QVariantMap values{{QStringLiteral("Language"), QStringLiteral("en_GB")}, {QStringLiteral("LiveCorrect"), false}};
    TSpellerOptionsDialog dialog({QStringLiteral("en_US"), QStringLiteral("en_GB")}, values);
    EXPECT_EQ(dialog.CBLanguage->currentData().toString(), QStringLiteral("en_GB"));
    EXPECT_EQ(dialog.CBLanguage->currentText(), QStringLiteral("English (United Kingdom) - en_GB"));
    EXPECT_FALSE(dialog.CBLiveCorrect->isChecked());
    // LiveSpelling is not in the given values, yet it comes up checked.
    EXPECT_TRUE(dialog.CBLiveSpelling->isChecked());
    dialog.adjustSize();
    EXPECT_TRUE(
        testsupport::saveScreenshotsAtTwoScales(dialog, QStringLiteral("spelleroptions"), QStringLiteral("two-languages")));
    dialog.CBLanguage->setCurrentIndex(0);
    dialog.CBReportRepeated->setChecked(false);
    const QVariantMap chosen = dialog.Values();
    EXPECT_EQ(chosen.value(QStringLiteral("Language")).toString(), QStringLiteral("en_US"));
    EXPECT_FALSE(chosen.value(QStringLiteral("ReportRepeated")).toBool());
    EXPECT_FALSE(chosen.value(QStringLiteral("LiveCorrect")).toBool());

    TSpellerOptionsDialog empty({}, {});
    EXPECT_FALSE(empty.CBLanguage->isEnabled());
    // With no dictionary, the language box is disabled and says so, and Values gives an empty
    // language.
    EXPECT_EQ(empty.CBLanguage->currentText(), QStringLiteral("(no dictionary installed)"));
    EXPECT_TRUE(empty.Values().value(QStringLiteral("Language")).toString().isEmpty());
}

TEST(SpellingDialogs, TheSpellingDialogBelongsToTheWindowOfTheWordEvenWhenAnotherIsActive)
{
    // The deck-wide check shows the editor a moment before it asks: the
    // window the check was started from may still have the keyboard.
    QtPrompt prompt;
    // The thesaurus lookup given here finds nothing. This test only looks at the spelling dialog.
    RegisterSpellingDialogs(prompt, [](const QString&) { return std::vector<ThesaurusMeaning>(); });
    QWidget editor;
    editor.show();
    QWidget started;
    started.show();
    started.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &started);

    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&parent] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        parent = dialog->parentWidget();
        // The timer fires inside the dialog's own event loop, so the check can record the parent
        // and then close the dialog.
        static_cast<QDialog*>(dialog)->reject();
    });
    prompt.dialog({SpellingDialog,
        {{QStringLiteral("Word"), QStringLiteral("wrold")}, {DialogOwner, QVariant::fromValue<QObject*>(&editor)}}});
    EXPECT_EQ(parent, &editor);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &editor) << "the keyboard goes back to the window of the word";
}
