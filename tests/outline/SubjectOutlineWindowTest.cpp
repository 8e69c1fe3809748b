/*
 * Drives the real TFSubject outline window on top of a shown TFMain, with a ScriptedPrompt
 * answering each message, file, input and dialog request in the order a test queues them. Fixtures
 * write decks, data files and the outline file, show the window through FormShow, find entries by
 * stored path with Find and entry, and compare the whole tree through Shown, which prints every
 * entry indented with its icon number. Tests close the window with reject() and read the outline
 * file to see what was saved. StatisticsWindowSpy sits in front of the script and records the
 * loaded deck each time the statistics window is requested, so the statistics tests can check
 * which files it read and what it wrote.
 */
#include "shell/ShellTestEnvironment.h"

#include "deck/CompiledArchive.h"
#include "deck/DeckSetUp.h"
#include "deck/DeckStatistics.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramIni.h"
#include "editor/TFEditor.h"
#include "outline/TFSubject.h"
#include "outline/TFSubjectName.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"
#include "support/Hints.h"
#include "support/InfoZip.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MsgAnswer;

// Root is both the text of the top entry in a fresh outline and the window title shown for it;
// FirstRun is the text the first-run message is expected to carry.
const QString Root = QStringLiteral("Subjects Outline View");
const QString FirstRun = QStringLiteral("The first time the Subject Outline is called");

// Every entry in tree order, two blanks per level, with its icon after a "|".
QStringList Shown(const QTreeWidgetItem* item, int depth = 0)
{
    // Two blanks per level and the icon number after "|": a deck two levels down reads "    <path>
    // - <date>|1", so one list comparison checks order, nesting, decorations and icons together.
    QStringList lines{QString(depth * 2, u' ') + item->text(0) + u'|' + QString::number(TFSubject::IconOf(item))};
    for (int i = 0; i < item->childCount(); ++i)
        lines += Shown(item->child(i), depth + 1);
    return lines;
}

QStringList Shown(const TFSubject& window)
{
    QStringList lines;
    for (int i = 0; i < window.TreeView1->topLevelItemCount(); ++i)
        lines += Shown(window.TreeView1->topLevelItem(i));
    return lines;
}

// Depth-first search by PathOf, the stored path, which leaves out the date shown after a deck; the
// first match in tree order wins, and nullptr means no entry below matches.
QTreeWidgetItem* Find(QTreeWidgetItem* item, const QString& stored)
{
    if (TFSubject::PathOf(item) == stored)
        return item;
    for (int i = 0; i < item->childCount(); ++i) {
        if (QTreeWidgetItem* found = Find(item->child(i), stored))
            return found;
    }
    return nullptr;
}

// Whether the entry and every entry above it can be seen.
bool Visible(const QTreeWidgetItem* item)
{
    // Only ancestors are checked; the entry's own expanded state does not matter, and a top-level
    // entry always counts as visible.
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isExpanded())
            return false;
    }
    return true;
}

// A statistics record per pair: {box, correct today, correct long term}.
QByteArray StatisticsRecords(const std::vector<std::array<int, 3>>& pairs)
{
    QByteArray out;
    int pairNo = 1;
    for (const auto& [box, today, longTerm] : pairs) {
        TPairStatLine line;
        // Box goes in the third field, correct-today in the second and correct-long-term in the
        // fourth; the French records {1,2,7}, {3,0,4}, {3,1,0} thus give one pair in box 1, two in
        // box 3 and a long-term total of 7+4+0 = 11.
        line.Fields = {20260312, today, box, longTerm, 0, 0, 0, 0, 0, 120000, 20260301, 120000, 20000000 + pairNo, 0};
        AppendPairStatLine(out, pairNo++, line);
        out += "\r\n";
    }
    return out;
}

// Sees what the statistics window would show while it is up, and lets a test
// act in it; every other prompt goes on to the script.
class StatisticsWindowSpy final : public InFrontOfScript {
public:
    using InFrontOfScript::InFrontOfScript;

    // The deck fields and counts are copied while the statistics deck is loaded and before
    // whileShown can change anything; every request, this one included, then goes on to the
    // script, so each showing still needs its expectDialog.
    platform::DialogResult dialog(const platform::DialogRequest& request) override
    {
        if (request.name == u"TFStats") {
            shown.push_back({Deck().SourceFile, Deck().StatsFile, Deck().StudentID, CountFileStatistics()});
            if (whileShown)
                whileShown();
        }
        return InFrontOfScript::dialog(request);
    }

    struct Showing {
        QString source, statsFile, studentID;
        TFileStatistics stats;
    };
    // One record per statistics showing, in order, so a test counts showings by the size.
    std::vector<Showing> shown;
    // Runs while the window would be up, so an action inside it, such as clearing long-term
    // statistics, acts on the deck exactly as loaded for the window.
    std::function<void()> whileShown;
};

class OutlineWindow : public ::testing::Test {
protected:
    explicit OutlineWindow(const QStringList& settings = {})
    {
        // Startup tips are turned off ahead of any extra settings; subclasses pass more, such as
        // MultiUser=1, which must be written before the main window is built.
        env.writeSettings(QStringList{QStringLiteral("EnableStartupTips=0")} + settings);
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    QString deck(const QString& name, const QByteArray& bytes = ShellTestEnvironment::plainDeck(3)) const
    {
        return env.writeFile(QStringLiteral("Decks/") + name, bytes);
    }
    // outlineFile and writeOutline reach the same file, one through the user's files folder and
    // one through its path in the environment; the tests rely on both naming it.
    QString outlineFile() const { return env.myFiles() + QStringLiteral("/quorvane.sub"); }
    void writeOutline(const QStringList& lines) const
    {
        // Lines are joined and ended with CRLF and written as UTF-8, the form the window itself is
        // expected to save.
        env.writeFile(QStringLiteral("PersonalDocuments/My Quorvane Files/quorvane.sub"),
            lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    // FormShow loads the outline and selects an entry; the window is parented to the main window
    // and stays off screen unless a test calls show().
    std::unique_ptr<TFSubject> showOutline()
    {
        auto window = std::make_unique<TFSubject>(main.get());
        window->FormShow();
        return window;
    }
    static QTreeWidgetItem* entry(const TFSubject& window, const QString& stored)
    {
        for (int i = 0; i < window.TreeView1->topLevelItemCount(); ++i) {
            if (QTreeWidgetItem* found = Find(window.TreeView1->topLevelItem(i), stored))
                return found;
        }
        return nullptr;
    }
    // A failed ASSERT here ends only this helper, so the calling test goes on with the previous
    // selection while the failure is still reported.
    static void select(const TFSubject& window, const QString& stored)
    {
        QTreeWidgetItem* item = entry(window, stored);
        ASSERT_NE(item, nullptr) << stored.toStdString();
        window.TreeView1->setCurrentItem(item);
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

TEST_F(OutlineWindow, FirstShowingLooksForAnEarlierOutlineOnce)
{
    // The first-run message is queued before showing, since FormShow raises it when no outline
    // file exists yet.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, FirstRun);
    auto window = showOutline();
    EXPECT_EQ(window->windowTitle(), Root);
    EXPECT_EQ(Shown(*window), QStringList{Root + QStringLiteral("|0")});
    EXPECT_EQ(window->SelectedEntry(), window->TreeView1->topLevelItem(0));
    window->reject();
    // Closing writes the outline, here Root alone with CRLF, and stores the window place and
    // ExpandAll in the settings.
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()), Root.toLatin1() + "\r\n");
    for (const char* key : {"SubjectLeft", "SubjectTop", "SubjectHeight", "SubjectWidth", "ExpandAll"})
        EXPECT_NE(ReadIniInt(QString::fromLatin1(key)), IniAbsent) << key;

    // Once the file is there, nothing is searched for.
    window = showOutline();
    EXPECT_EQ(Shown(*window), QStringList{Root + QStringLiteral("|0")});
    window->reject();

    // An earlier outline that came with the shared files is taken over.
    QFile::remove(outlineFile());
    // An outline left among the shared files, under an upper-case name, is found and taken over,
    // and its own top entry becomes the title.
    env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/Old/QUORVANE.SUB"), "My Decks\r\n\tLanguages\r\n");
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, FirstRun);
    window = showOutline();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("My Decks"));
    EXPECT_EQ(Shown(*window), (QStringList{QStringLiteral("My Decks|0"), QStringLiteral("  Languages|0")}));
}

class OutlineOfDecks : public OutlineWindow {
protected:
    OutlineOfDecks()
        : OutlineWindow()
    {
        // French gets a data file with a last-used date; Irish holds " - " in its name, like a
        // decoration, and two box-0 records; Spanish and Capitals hold bytes the outline never
        // reads; OLD is upper case on disk; gone is only a path.
        french = deck(QStringLiteral("French.qzs"));
        env.writeFile(QStringLiteral("Decks/French.qzd"), "[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260312\r\n");
        irish = deck(QStringLiteral("Irish - Verbs.qzs"));
        env.writeFile(QStringLiteral("Decks/Irish - Verbs.qzd"),
            "[QUORVANE]\r\nNoPriority=  5\r\nLastDayUsed=20260310\r\n" + StatisticsRecords({{0, 0, 0}, {0, 0, 0}}));
        spanish = deck(QStringLiteral("Spanish.qzu"), "not read here");
        capitals = deck(QStringLiteral("Capitals.qzt"), "not read here");
        env.writeFile(QStringLiteral("Decks/Capitals.qzd"), "[QUORVANE]\r\nLastDayUsed=20260310\r\n");
        old = deck(QStringLiteral("OLD.QZS"));
        gone = env.path(QStringLiteral("Decks/gone.qzs"));
        // Most decks are stored lower-cased, OLD as spelled and gone though its file is missing;
        // "A first subject" comes last, so sorting has something to move.
        writeOutline({Root, QStringLiteral("\tLanguages"), QStringLiteral("\t\t") + french.toLower(),
            QStringLiteral("\t\t") + irish.toLower(), QStringLiteral("\t\t") + spanish.toLower(), QStringLiteral("\t\t") + gone,
            QStringLiteral("\tGeography"), QStringLiteral("\t\t") + capitals.toLower(), QStringLiteral("\t\t") + old,
            QStringLiteral("\t\tMaps"), QStringLiteral("\tA first subject")});
    }
    QString french, irish, spanish, capitals, old, gone;
};

TEST_F(OutlineOfDecks, ShowsDecksByKindWithTheirDatesSortedAndTheRecentOneSelected)
{
    // Spanish is the most recently used file, which is why it ends up selected.
    WriteIniString(QStringLiteral("UsedFilePath1"), spanish);
    auto window = showOutline();
    EXPECT_EQ(window->windowTitle(), Root);
    // Subjects and decks are sorted together without case, the missing deck is gone, paths show as
    // the disk spells them, and icons read 0 for subjects, 1 for plain sources, 3 for the test and
    // 4 for the rich source; the test and the decks without data files show no date.
    EXPECT_EQ(Shown(*window),
        (QStringList{
            Root + QStringLiteral("|0"),
            QStringLiteral("  A first subject|0"),
            QStringLiteral("  Geography|0"),
            QStringLiteral("    ") + capitals + QStringLiteral("|3"),
            QStringLiteral("    ") + old + QStringLiteral("|1"),
            QStringLiteral("    Maps|0"),
            QStringLiteral("  Languages|0"),
            QStringLiteral("    ") + french + QStringLiteral(" - 03/12/2026|1"),
            QStringLiteral("    ") + irish + QStringLiteral(" - 03/10/2026 Review Date: ALL PAIRS STILL IN BOX 0 - NONE DUE|1"),
            QStringLiteral("    ") + spanish + QStringLiteral("|4"),
        }));
    // Paths the outline holds in lower case show and are kept as the disk spells them.
    EXPECT_EQ(TFSubject::PathOf(window->SelectedEntry()), spanish);
    // Wildcard "*" with MatchRecursive returns every entry; with ExpandAll left at its default,
    // all of them must be visible.
    for (const QTreeWidgetItem* item : window->TreeView1->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        EXPECT_TRUE(Visible(item)) << item->text(0).toStdString();

    window->show();
    window->resize(640, 400);
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*window, QStringLiteral("FSubject"), QStringLiteral("decks")));
    // Each control has a hint, shown while the deck's "EnableTips" is 1.
    EXPECT_EQ(testsupport::ControlsWithoutHints(*window), QStringList());
    ::SetUp().EnableTips = 1;
    EXPECT_TRUE(testsupport::HintShows(*window->BBAddSubject));
    ::SetUp().EnableTips = 0;
    EXPECT_FALSE(testsupport::HintShows(*window->BBAddSubject));
    // The buttons share the width in two columns, also when the window is made as small as it goes.
    window->resize(100, 100);
    // 100 by 100 is below the window's smallest size, so the resize stops at 452 by 316; the
    // buttons must still be equal in width, the second column to the right of the first.
    EXPECT_EQ(window->size(), QSize(452, 316));
    EXPECT_TRUE(testsupport::saveScreenshot(*window, QStringLiteral("FSubject"), QStringLiteral("smallest")));
    EXPECT_EQ(window->BBAddSubject->width(), window->BBOpenFile->width());
    EXPECT_GE(window->BBOpenFile->x(), window->BBAddSubject->x() + window->BBAddSubject->width());

    // Saved bare, the missing deck gone, in the order shown.
    window->reject();
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()),
        (QStringList{Root, QStringLiteral("\tA first subject"), QStringLiteral("\tGeography"), QStringLiteral("\t\t") + capitals,
             QStringLiteral("\t\t") + old, QStringLiteral("\t\tMaps"), QStringLiteral("\tLanguages"),
             QStringLiteral("\t\t") + french, QStringLiteral("\t\t") + irish, QStringLiteral("\t\t") + spanish}
                .join(QStringLiteral("\r\n"))
            + QStringLiteral("\r\n"))
            .toUtf8());
    // The deck whose name holds " - " comes back whole at the next showing.
    window = showOutline();
    ASSERT_NE(entry(*window, irish), nullptr);
    EXPECT_EQ(TFSubject::IconOf(entry(*window, irish)), oiPlainSource);
}

TEST_F(OutlineOfDecks, WithoutExpandAllOnlyTheFirstLevelShows)
{
    // With ExpandAll 0 only Root's children show and the checkbox starts unchecked; ticking it
    // before closing writes 1 back.
    WriteIniInt(QStringLiteral("ExpandAll"), 0);
    auto window = showOutline();
    EXPECT_FALSE(window->CBExpandAll->isChecked());
    EXPECT_TRUE(Visible(entry(*window, QStringLiteral("Languages"))));
    EXPECT_FALSE(Visible(entry(*window, french)));
    EXPECT_FALSE(Visible(entry(*window, QStringLiteral("Maps"))));
    // Nothing recent in the outline: the first entry is selected.
    EXPECT_EQ(TFSubject::PathOf(window->SelectedEntry()), Root);
    window->CBExpandAll->setChecked(true);
    window->reject();
    EXPECT_EQ(ReadIniInt(QStringLiteral("ExpandAll")), 1);
}

TEST_F(OutlineOfDecks, SubjectsAreAddedRenamedAndDeleted)
{
    auto window = showOutline();
    // With nothing selected, each of the three commands shows the same message, so three are
    // queued in the order the commands run.
    window->TreeView1->clearSelection();
    const QString notSelected = QStringLiteral("This operation requires that an entry in the outline be selected");
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, notSelected)
        .expectMessage(ApplicationTitle, MsgAnswer::OK, notSelected)
        .expectMessage(ApplicationTitle, MsgAnswer::OK, notSelected);
    window->BBAddSubjectClick();
    window->BBDeleteClick();
    window->RenameSubject1Click();

    // Adding a subject under a deck is refused; subjects go only below subjects or Root.
    select(*window, french);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Subjects can only be added below other subjects  or below ") + Root
            + QStringLiteral(" - not below study files."));
    window->BBAddSubjectClick();

    // ExpandAll is turned off and the tree collapsed, yet the added subject must be visible:
    // adding expands every entry whatever that setting says.
    WriteIniInt(QStringLiteral("ExpandAll"), 0);
    select(*window, QStringLiteral("Geography"));
    window->TreeView1->collapseAll();
    // The tab in the entered name is stored as a blank; the second add is cancelled and adds
    // nothing.
    prompt.expectDialog(SubjectNameDialog, {mrOk, {{QStringLiteral("SubjectName"), QStringLiteral("Rivers\tand lakes")}}})
        .expectDialog(SubjectNameDialog, {mrCancel, {}});
    window->BBAddSubjectClick();
    window->BBAddSubjectClick();
    QTreeWidgetItem* rivers = entry(*window, QStringLiteral("Rivers and lakes"));
    ASSERT_NE(rivers, nullptr);
    EXPECT_EQ(TFSubject::PathOf(rivers->parent()), QStringLiteral("Geography"));
    // Sorted in and every entry expanded.
    EXPECT_EQ(rivers->parent()->indexOfChild(rivers), 3);
    EXPECT_TRUE(Visible(rivers));

    window->TreeView1->setCurrentItem(rivers);
    prompt.expectDialog(SubjectNameDialog, {mrOk, {{QStringLiteral("SubjectName"), QStringLiteral("Coasts")}}})
        .expectDialog(SubjectNameDialog, {mrCancel, {}});
    // Renaming changes the same item in place; the second rename is cancelled and leaves "Coasts".
    window->RenameSubject1Click();
    window->RenameSubject1Click();
    EXPECT_EQ(rivers->text(0), QStringLiteral("Coasts"));

    window->TreeView1->setCurrentItem(window->TreeView1->topLevelItem(0));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Cannot delete ") + Root);
    window->BBDeleteClick();

    const QString askAll = QStringLiteral("Do you want to delete Geography AND all the subitems that it contains from this "
                                          "Outline View?");
    // A subject with children asks first: No keeps it, Yes removes it with everything below, the
    // renamed Coasts included.
    prompt.expectMessage(QStringLiteral("Delete All Items in this Subject?"), MsgAnswer::No, askAll)
        .expectMessage(QStringLiteral("Delete All Items in this Subject?"), MsgAnswer::Yes, askAll);
    select(*window, QStringLiteral("Geography"));
    window->BBDeleteClick();
    ASSERT_NE(entry(*window, QStringLiteral("Geography")), nullptr);
    window->BBDeleteClick();
    EXPECT_EQ(entry(*window, QStringLiteral("Geography")), nullptr);
    EXPECT_EQ(entry(*window, QStringLiteral("Coasts")), nullptr);
    // An entry without children goes at once.
    select(*window, french);
    window->BBDeleteClick();
    EXPECT_EQ(entry(*window, french), nullptr);

    window->reject();
    // The saved file holds all the deletions, with Irish and Spanish left under Languages.
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()),
        (QStringList{Root, QStringLiteral("\tA first subject"), QStringLiteral("\tLanguages"), QStringLiteral("\t\t") + irish,
             QStringLiteral("\t\t") + spanish}
                .join(QStringLiteral("\r\n"))
            + QStringLiteral("\r\n"))
            .toUtf8());
}

TEST_F(OutlineOfDecks, ExistingDecksJoinASubjectAsTheDiskSpellsThem)
{
    auto window = showOutline();
    const QString onlyToSubjects = QStringLiteral("Study files must be added to a subject below ") + Root
        + QStringLiteral(". Not to ") + Root + QStringLiteral(" itself or to another file.");
    // Adding an existing file to Root or to a deck is refused with the same message, queued twice.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, onlyToSubjects)
        .expectMessage(ApplicationTitle, MsgAnswer::OK, onlyToSubjects);
    window->TreeView1->setCurrentItem(window->TreeView1->topLevelItem(0));
    window->BBAddExistingFileClick();
    select(*window, french);
    window->BBAddExistingFileClick();

    // The extension is upper case on disk; the rich-source icon and the date from German.QZD must
    // still follow.
    const QString german = deck(QStringLiteral("German.QZU"), "not read here");
    env.writeFile(QStringLiteral("Decks/German.QZD"), "[QUORVANE]\r\nLastDayUsed=20260301\r\n");
    select(*window, QStringLiteral("A first subject"));
    // The first file dialog is cancelled and adds nothing; the second returns the German path,
    // which joins the selected subject.
    prompt.expectFile(QStringLiteral("Add Study File"), std::nullopt).expectFile(QStringLiteral("Add Study File"), german);
    window->BBAddExistingFileClick();
    EXPECT_EQ(window->TreeView1->currentItem()->childCount(), 0);
    window->BBAddExistingFileClick();
    QTreeWidgetItem* added = entry(*window, german);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(TFSubject::PathOf(added->parent()), QStringLiteral("A first subject"));
    EXPECT_EQ(TFSubject::IconOf(added), oiRichSource);
    EXPECT_EQ(added->text(0), german + QStringLiteral(" - 03/01/2026"));
}

TEST_F(OutlineOfDecks, ANewDeckJoinsTheSubjectAndOpensInTheEditor)
{
    auto window = showOutline();
    EXPECT_TRUE(window->BBCreateNewFile->isEnabled());
    window->TreeView1->setCurrentItem(window->TreeView1->topLevelItem(0));
    // On Root the create command gives a shorter message than the add-file command.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Study files must be added to a subject below ") + Root);
    window->BBCreateNewFileClick();

    // Cancelled: nothing joins, the outline stays.
    select(*window, QStringLiteral("Maps"));
    // A cancelled file dialog leaves the subject childless and the outline window open.
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), std::nullopt);
    window->BBCreateNewFileClick();
    EXPECT_EQ(entry(*window, QStringLiteral("Maps"))->childCount(), 0);
    EXPECT_NE(window->result(), QDialog::Accepted);

    // The returned name has no extension; the deck is made as a rich source with .qzu added,
    // opened in the shown editor, and the outline window is accepted.
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), env.path(QStringLiteral("Decks/Rivers")));
    window->BBCreateNewFileClick();
    ASSERT_TRUE(Deck().DeckOpen);
    const QString made = env.path(QStringLiteral("Decks/Rivers.qzu"));
    EXPECT_EQ(Deck().SourceFile, made);
    ASSERT_NE(main->FEditor, nullptr);
    EXPECT_TRUE(main->FEditor->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The outline file already holds the new deck under Maps, three tabs deep, though reject() was
    // never called.
    EXPECT_TRUE(TestEnvironment::readFile(outlineFile()).contains("\t\tMaps\r\n\t\t\t" + made.toUtf8() + "\r\n"));
}

TEST_F(OutlineOfDecks, SubjectsNamedLikePathsKeepTheirDecksFromShowingToShowing)
{
    // Both names could pass for a path or a link but are subjects, each with one deck below it.
    const QStringList subjects{QStringLiteral("/bin subjects"), QStringLiteral("Web: https://example.org notes")};
    const QStringList lines{Root, QStringLiteral("\t") + subjects[0], QStringLiteral("\t\t") + french,
        QStringLiteral("\t") + subjects[1], QStringLiteral("\t\t") + spanish};
    writeOutline(lines);
    // Saved as read: the order is the sorted one already.
    const QByteArray stored = (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // Two rounds show that a save followed by a reload keeps each subject with its deck.
    for (int showing = 0; showing < 2; ++showing) {
        auto window = showOutline();
        for (const QString& subject : subjects) {
            const QTreeWidgetItem* item = entry(*window, subject);
            ASSERT_NE(item, nullptr) << subject.toStdString();
            EXPECT_EQ(TFSubject::IconOf(item), oiSubject);
            EXPECT_EQ(item->childCount(), 1);
            // Still a subject: it is not opened as a deck.
            select(*window, subject);
            // Double-clicking a subject asks for a file instead of opening it as a deck.
            prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please click on the file you want to open"));
            window->TreeView1DblClick();
        }
        window->reject();
        EXPECT_EQ(TestEnvironment::readFile(outlineFile()), stored);
    }
}

TEST_F(OutlineOfDecks, OpeningFromTheOutline)
{
    auto window = showOutline();
    select(*window, QStringLiteral("Languages"));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please click on the file you want to open"));
    window->TreeView1DblClick();

    // A deck that went while the outline was up is offered for removal.
    QFile::remove(french);
    // The file was removed after the window came up, so the entry still shows; double-clicking it
    // asks: No keeps the entry, Yes drops it, and no deck opens either way.
    select(*window, french);
    const QString missing
        = QStringLiteral("The file ") + french + QStringLiteral(" no longer exists. Do you want to delete it from this Outline?");
    prompt.expectMessage(QStringLiteral("Remove Missing File?"), MsgAnswer::No, missing)
        .expectMessage(QStringLiteral("Remove Missing File?"), MsgAnswer::Yes, missing);
    window->TreeView1DblClick();
    ASSERT_NE(entry(*window, french), nullptr);
    window->TreeView1DblClick();
    EXPECT_EQ(entry(*window, french), nullptr);
    EXPECT_FALSE(Deck().DeckOpen);

    // An existing source opens at once without a prompt, and the outline window is accepted.
    select(*window, old);
    window->TreeView1DblClick();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, old);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(OutlineOfDecks, EditingFromTheOutlineTakesSourcesOnly)
{
    auto window = showOutline();
    // A test is not a source, so editing is refused and no deck opens.
    select(*window, capitals);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Only source files - i.e. those with .qzs or .qzu extensions - can be directly edited."));
    window->BBOpenInEditorClick();
    EXPECT_FALSE(Deck().DeckOpen);

    select(*window, old);
    // Editing OLD passes through a warning dialog answered OK before the deck opens for editing in
    // the shown editor.
    prompt.expectDialog(QStringLiteral("TFWarningDlg"), {mrOk, {}});
    window->BBOpenInEditorClick();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(Deck().OpenForEditing);
    ASSERT_NE(main->FEditor, nullptr);
    EXPECT_TRUE(main->FEditor->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(OutlineOfDecks, PopupMenusAndCommandStatesFollowTheEntry)
{
    auto window = showOutline();
    window->show();
    window->resize(640, 640);
    const QTreeWidget& tree = *window->TreeView1;
    // Centre of an entry's row in the tree's viewport, the point PopupMenuAt takes.
    const auto at = [&](const QString& stored) { return tree.visualItemRect(entry(*window, stored)).center(); };
    // PopupMenuAt also selects the entry under the point: a deck gives PopupMenu1, a subject or
    // the empty space below the entries gives PopupMenu2.
    EXPECT_EQ(window->PopupMenuAt(at(french)), window->PopupMenu1);
    EXPECT_EQ(TFSubject::PathOf(window->SelectedEntry()), french);
    EXPECT_TRUE(window->StatisticsForSelectedFile1->isEnabled());
    EXPECT_TRUE(window->BBStatistics->isEnabled());
    // A test's statistics come from the button only.
    EXPECT_EQ(window->PopupMenuAt(at(capitals)), window->PopupMenu1);
    EXPECT_FALSE(window->StatisticsForSelectedFile1->isEnabled());
    EXPECT_TRUE(window->BBStatistics->isEnabled());
    EXPECT_EQ(window->PopupMenuAt(at(QStringLiteral("Maps"))), window->PopupMenu2);
    EXPECT_EQ(window->PopupMenuAt(QPoint(5, tree.viewport()->height() - 2)), window->PopupMenu2);
    // Creating a deck waits for the main window's new-deck command.
    EXPECT_EQ(window->BBCreateNewFile->isEnabled(), main->ItemBuilt(main->FileNew));
    EXPECT_EQ(window->CreateNewStudyFile1->isEnabled(), main->ItemBuilt(main->FileNew));

    const QStringList captions{QStringLiteral("&Add Subject"), QStringLiteral("Add Existing &File"),
        QStringLiteral("Create &New Study File"), QStringLiteral("&Open Selected File"), QStringLiteral("&Edit Selected File"),
        QStringLiteral("&Delete from Outline"), QStringLiteral("&Statistics for Selected File")};
    QStringList shown;
    for (const QPushButton* button : {window->BBAddSubject, window->BBAddExistingFile, window->BBCreateNewFile,
             window->BBOpenFile, window->BBOpenInEditor, window->BBDelete, window->BBStatistics})
        shown.append(button->text());
    EXPECT_EQ(shown, captions);
    QStringList items;
    for (const QMenu* menu : {window->PopupMenu1, window->PopupMenu2})
        for (const QAction* item : menu->actions())
            items.append(item->text());
    EXPECT_EQ(items,
        (QStringList{QStringLiteral("Open Selected File"), QStringLiteral("Open Selected File In Editor"),
            QStringLiteral("Delete From Outline"), QStringLiteral("Statistics For Selected File..."),
            QStringLiteral("Add Subject..."), QStringLiteral("Create New Study File..."), QStringLiteral("Add Existing File..."),
            QStringLiteral("Rename Subject..."), QStringLiteral("Delete From Outline")}));
    EXPECT_EQ(window->CBExpandAll->text(), QStringLiteral("Expand all nodes on startup "));

    // From the keyboard alone: Tab walks the tree, the left column, the box, the right column.
    window->TreeView1->setFocus();
    QList<QWidget*> order;
    for (QWidget* w = window->TreeView1->nextInFocusChain(); w != window->TreeView1; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            order.append(w);
    }
    EXPECT_EQ(order,
        (QList<QWidget*>{window->BBAddSubject, window->BBAddExistingFile, window->BBCreateNewFile, window->CBExpandAll,
            window->BBOpenFile, window->BBOpenInEditor, window->BBDelete, window->BBStatistics}));
    // Enter on an entry opens it rather than pressing a button.
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << button->objectName().toStdString();
}

TEST(SubjectNameDialog, AsksAgainForAnEmptyName)
{
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    TFSubjectName dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Name for Current Subject"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Enter New Subject Name:"));
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please enter at least a one-letter name for the new subject"));
    // OK with an empty name shows the message and leaves the dialog unaccepted with no name.
    dialog.BBOKClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.SubjectName().isEmpty());
    dialog.Edit1->setText(QStringLiteral("Verbs"));
    dialog.BBOKClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SubjectName(), QStringLiteral("Verbs"));
    dialog.show();
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(dialog, QStringLiteral("FSubjectName"), QStringLiteral("name")));
}

TEST_F(OutlineWindow, TheMainWindowsCommandAndButtonShowTheOutline)
{
    EXPECT_TRUE(main->FileSubjectOutline->isEnabled());
    EXPECT_EQ(main->FileSubjectOutline->text(), QStringLiteral("S&ubject Outline..."));
    EXPECT_TRUE(main->SBSubjectOutline->isEnabled());
    EXPECT_EQ(main->SBSubjectOutline->toolTip(), QStringLiteral("Open Subject Outline View..."));
    // The menu command and the speed button each open the outline dialog, each answered by one
    // queued TFSubject expectation.
    prompt.expectDialog(QStringLiteral("TFSubject"), {mrOk, {}}).expectDialog(QStringLiteral("TFSubject"), {mrOk, {}});
    main->FileSubjectOutline->trigger();
    main->SBSubjectOutline->click();
}

TEST_F(OutlineWindow, TheRealWindowsWorkFromTheKeyboard)
{
    writeOutline({Root, QStringLiteral("\tLanguages")});
    platform::QtPrompt dialogs;
    // The real dialogs run here, so each is modal; setPrompt gives back the prompt in use, which
    // is restored after the window closes.
    platform::Prompt* previous = platform::setPrompt(&dialogs);
    RegisterSubjectDialogs(dialogs, main.get());
    const auto key = [](QWidget* to, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
    };
    QString caption;
    // The outer timer fires once the outline window's modal loop runs; the inner one is queued
    // before Add Subject is clicked, because that click blocks in the name dialog's loop until
    // Return closes it.
    QTimer::singleShot(0, [&] {
        auto* outline = qobject_cast<TFSubject*>(QApplication::activeModalWidget());
        ASSERT_NE(outline, nullptr);
        caption = outline->windowTitle();
        select(*outline, QStringLiteral("Languages"));
        QTimer::singleShot(0, [&] {
            auto* name = qobject_cast<TFSubjectName*>(QApplication::activeModalWidget());
            ASSERT_NE(name, nullptr);
            name->Edit1->setText(QStringLiteral("Verbs"));
            key(name->Edit1, Qt::Key_Return);
        });
        outline->BBAddSubject->click();
        // Escape is sent only after the name dialog is gone and closes the outline window, which
        // saves the new subject.
        key(outline->TreeView1, Qt::Key_Escape);
    });
    main->FileSubjectOutline->trigger();
    platform::setPrompt(previous);
    EXPECT_EQ(caption, Root);
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()), Root.toLatin1() + "\r\n\tLanguages\r\n\t\tVerbs\r\n");
}

TEST_F(OutlineWindow, DamagedOrUnwritableOutlineFilesLoseNothing)
{
    const QByteArray damaged = "Subjects\r\n\tLanguages\r\n\t\t\tVerbs\r\n";
    writeOutline({QString::fromLatin1(damaged.trimmed())});
    prompt.expectMessage(QStringLiteral("Subject Outline Damaged"), MsgAnswer::OK, QStringLiteral("line 3 is indented"));
    auto window = showOutline();
    EXPECT_EQ(Shown(*window),
        (QStringList{QStringLiteral("Subjects|0"), QStringLiteral("  Languages|0"), QStringLiteral("    Verbs|0")}));
    window->reject();
    EXPECT_EQ(TestEnvironment::readFile(outlineFile() + QStringLiteral(".damaged")), damaged);
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()), QByteArray("Subjects\r\n\tLanguages\r\n\t\tVerbs\r\n"));

    // A file that cannot be read is never written over; one that cannot be
    // written is left as it was after the learner gives up.
    const PlainUserRights plainUser(env.root());
    // Write-only: the file cannot be read, so the window shows Root alone, reports the file by
    // name, and closing must not replace it.
    QFile::setPermissions(outlineFile(), QFileDevice::WriteOwner);
    prompt.expectMessage(QStringLiteral("Subject Outline Not Read"), MsgAnswer::OK, outlineFile());
    window = showOutline();
    EXPECT_EQ(Shown(*window), QStringList{Root + QStringLiteral("|0")});
    window->reject();
    // Read access comes back only to compare the bytes, which are still the repaired outline from
    // above.
    QFile::setPermissions(outlineFile(), QFileDevice::ReadOwner);
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()), QByteArray("Subjects\r\n\tLanguages\r\n\t\tVerbs\r\n"));

    // The folder loses write access, so saving the added subject fails: Retry fails again, Cancel
    // gives up, and the file keeps its earlier bytes; access is restored at the end.
    QFile::setPermissions(env.myFiles(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    window = showOutline();
    select(*window, QStringLiteral("Languages"));
    prompt.expectDialog(SubjectNameDialog, {mrOk, {{QStringLiteral("SubjectName"), QStringLiteral("Nouns")}}})
        .expectMessage(QStringLiteral("Subject Outline Not Saved"), MsgAnswer::Retry, outlineFile())
        .expectMessage(QStringLiteral("Subject Outline Not Saved"), MsgAnswer::Cancel, outlineFile());
    window->BBAddSubjectClick();
    window->reject();
    EXPECT_EQ(TestEnvironment::readFile(outlineFile()), QByteArray("Subjects\r\n\tLanguages\r\n\t\tVerbs\r\n"));
    QFile::setPermissions(env.myFiles(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class OutlineStatistics : public OutlineWindow {
protected:
    explicit OutlineStatistics(const QStringList& settings = {})
        : OutlineWindow(settings)
    {
        // Spanish sits with the other decks; French lives in a separate folder with its data file
        // beside it, holding three records in boxes 1, 3 and 3.
        spanish = deck(QStringLiteral("Spanish.qzs"));
        french = env.writeFile(QStringLiteral("Other/French.qzs"), ShellTestEnvironment::plainDeck(3));
        frenchData = env.path(QStringLiteral("Other/French.qzd"));
        env.writeFile(QStringLiteral("Other/French.qzd"),
            "[QUORVANE]\r\nNoPriority=  5\r\nLastDayUsed=20260314\r\n" + StatisticsRecords({{1, 2, 7}, {3, 0, 4}, {3, 1, 0}}));
        writeOutline({Root, QStringLiteral("\tLanguages"), QStringLiteral("\t\t") + french.toLower(),
            QStringLiteral("\t\t") + spanish.toLower()});
    }
    QString spanish, french, frenchData;
};

TEST_F(OutlineStatistics, AnotherDecksStatisticsComeFromItsOwnFiles)
{
    // The deck studied before is read-only, so its statistics live in the
    // shared folder: none of that may carry over to the deck looked at.
    QFile::setPermissions(spanish, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Opening the read-only deck brings its warning, queued before the command-line open, and
    // leaves it as the studied deck.
    prompt.expectMessage(QStringLiteral("Q&A Read-Only Warning"), MsgAnswer::OK);
    main->OpenCommandLineDecks({QStringLiteral("quorvane"), spanish});
    ASSERT_TRUE(Deck().DeckOpen);
    ASSERT_TRUE(Deck().ReadOnlyDeck);
    const QByteArray frenchBefore = TestEnvironment::readFile(frenchData);

    StatisticsWindowSpy spy(prompt);
    auto window = showOutline();
    select(*window, french);
    prompt.expectDialog(QStringLiteral("TFStats"), {mrOk, {}});
    // The statistics shown are French's own: its source, the data file beside it, three pairs, one
    // in box 1 and two in box 3, and long-term correct 7+4+0 = 11.
    window->Statistics1Click();
    ASSERT_EQ(spy.shown.size(), 1u);
    EXPECT_EQ(spy.shown[0].source, french);
    EXPECT_EQ(spy.shown[0].statsFile, frenchData);
    EXPECT_EQ(spy.shown[0].stats.Pairs, 3);
    EXPECT_EQ(spy.shown[0].stats.LeitnerBox, (std::array<int, 10>{0, 1, 0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(spy.shown[0].stats.CorrectSLC, 11);
    // The studied deck was closed first, through the close-deck command; the
    // one looked at is let go again and nothing of it was written.
    EXPECT_FALSE(main->SessionOpen());
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_EQ(TestEnvironment::readFile(frenchData), frenchBefore);
    EXPECT_FALSE(QFileInfo::exists(env.shared() + QStringLiteral("/QVStats/French.qzd")));
    // The outline stays up.
    EXPECT_NE(window->result(), QDialog::Accepted);

    // What the learner clears in the window reaches the deck's own statistics file.
    spy.whileShown = [] { ClearLongTermStatistics(); };
    prompt.expectDialog(QStringLiteral("TFStats"), {mrOk, {}});
    window->Statistics1Click();
    ASSERT_EQ(spy.shown.size(), 2u);
    const QByteArray written = TestEnvironment::readFile(frenchData);
    EXPECT_NE(written, frenchBefore);
    int records = 0;
    // Only record lines, which start with "Q&A", are checked, the header lines skipped; all three
    // must now hold long-term correct 0.
    for (const QByteArray& line : written.split('\n')) {
        if (!line.startsWith("Q&A"))
            continue;
        ++records;
        EXPECT_EQ(ParsePairStatLine(line.trimmed()).Fields[sfCorrectSLC], 0) << line.toStdString();
    }
    EXPECT_EQ(records, 3);
}

// A test's statistics are shown as any deck's, after the test's sign-in;
// the program settings the test replaced while loaded are given back, and
// nothing is written beside the test.
TEST_F(OutlineStatistics, ATestsStatisticsShowFromTheButton)
{
    // The test archive holds one plain deck and is made with the program's archive password; the
    // data file beside it has three box-1 records with correct-today 2, 0 and 1, giving the 3
    // checked below.
    ASSERT_TRUE(infozip::available()) << "zip and unzip are needed (scripts/install-deps.sh)";
    env.writeFile(QStringLiteral("stage/CAPITALS.QZS"), ShellTestEnvironment::plainDeck(3));
    const QString test = env.path(QStringLiteral("Other/Capitals.qzt"));
    ASSERT_EQ(infozip::zip(env.path(QStringLiteral("stage")), test, ArchivePassword(), {QStringLiteral("CAPITALS.QZS")}), 0);
    const QString testData = env.writeFile(QStringLiteral("Other/Capitals.qzd"),
        "[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260314\r\n" + StatisticsRecords({{1, 2, 7}, {1, 0, 4}, {1, 1, 0}}));
    const QStringList filesBefore = QDir(env.path(QStringLiteral("Other"))).entryList(QDir::Files);
    writeOutline({Root, QStringLiteral("\tTests"), QStringLiteral("\t\t") + test.toLower()});
    // Both settings are set so the later checks can show that loading the test handed them back
    // unchanged.
    ProgramSettings().MultiUser = 1;
    ProgramSettings().StoreLocal = 1;

    StatisticsWindowSpy spy(prompt);
    spy.whileShown = [] { ClearLongTermStatistics(); };
    auto window = showOutline();
    select(*window, test);
    ASSERT_TRUE(window->BBStatistics->isEnabled());
    const QString invalid = QStringLiteral("No statistics file for this Student ID exists for this study file.");
    // Cancelling the Student ID input brings the invalid-ID message; Yes leads to the test's
    // sign-in dialog, and only after it to the statistics window.
    prompt.expectInput(QStringLiteral("Student ID"), std::nullopt)
        .expectMessage(QStringLiteral("Invalid ID Entered"), MsgAnswer::Yes, invalid)
        .expectDialog(TestIDDialog,
            {DialogAccepted,
                {{TestIDFirstNameValue, QStringLiteral("Jane")}, {TestIDLastNameValue, QStringLiteral("Doe")},
                    {TestIDStudentIDValue, QStringLiteral("JD123456")}}})
        .expectDialog(QStringLiteral("TFStats"), {mrOk, {}});
    window->BBStatistics->click();
    ASSERT_EQ(spy.shown.size(), 1u);
    EXPECT_EQ(spy.shown[0].stats.Pairs, 3);
    EXPECT_EQ(spy.shown[0].stats.CorrectToday, 3);
    EXPECT_EQ(ProgramSettings().MultiUser, 1);
    EXPECT_EQ(ProgramSettings().StoreLocal, 1);
    EXPECT_FALSE(Deck().DeckOpen);
    // No file was added or removed beside the test, and its first record, the line after the three
    // header lines, still holds long-term 7, so the clearing done in the window did not reach the
    // test's data file.
    EXPECT_EQ(QDir(env.path(QStringLiteral("Other"))).entryList(QDir::Files), filesBefore);
    EXPECT_TRUE(TestEnvironment::readFile(testData).contains("LastDayUsed=20260314\r\n"));
    EXPECT_EQ(ParsePairStatLine(TestEnvironment::readFile(testData).split('\n').value(3).trimmed()).Fields[sfCorrectSLC], 7);
}

class MultiUserOutlineStatistics : public OutlineStatistics {
protected:
    MultiUserOutlineStatistics()
        : OutlineStatistics({QStringLiteral("MultiUser=1")})
    {
        // A file for student AB12 beside the French deck, with long-term counts 20, 1 and 0.
        env.writeFile(QStringLiteral("Other/FrenchAB12.QZD"),
            "[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260314\r\n" + StatisticsRecords({{1, 0, 20}, {1, 0, 1}, {1, 0, 0}}));
    }
};

TEST_F(MultiUserOutlineStatistics, TheStudentsOwnFileOrTheDecksAfterAsking)
{
    StatisticsWindowSpy spy(prompt);
    auto window = showOutline();
    select(*window, french);
    const QString invalid = QStringLiteral("No statistics file for this Student ID exists for this study file.");
    // A three-character ID and one with path characters are each refused with their message before
    // "ab12" is accepted.
    prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("ab1"))
        .expectMessage(QStringLiteral("Student ID Error"), MsgAnswer::OK,
            QStringLiteral("Please enter a Student ID that is EXACTLY four characters long"))
        .expectInput(QStringLiteral("Student ID"), QStringLiteral("../x"))
        .expectMessage(QStringLiteral("Student ID Error"), MsgAnswer::OK, StudentIDCharactersMessage)
        .expectInput(QStringLiteral("Student ID"), QStringLiteral("ab12"))
        .expectDialog(QStringLiteral("TFStats"), {mrOk, {}})
        // A student without a file of their own: the deck's statistics, or none.
        .expectInput(QStringLiteral("Student ID"), QStringLiteral("ZZ99"))
        .expectMessage(QStringLiteral("Invalid ID Entered"), MsgAnswer::Yes, invalid)
        .expectDialog(QStringLiteral("TFStats"), {mrOk, {}})
        .expectInput(QStringLiteral("Student ID"), std::nullopt)
        .expectMessage(QStringLiteral("Invalid ID Entered"), MsgAnswer::No, invalid);
    // Three clicks: the AB12 showing, the showing after ZZ99, and a cancelled ID answered No,
    // which shows nothing.
    window->Statistics1Click();
    window->Statistics1Click();
    window->Statistics1Click();
    ASSERT_EQ(spy.shown.size(), 2u);
    // The ID is upper-cased to AB12 and its file found though the file name's case differs from
    // the input; long-term 20+1+0 = 21.
    EXPECT_EQ(spy.shown[0].studentID, QStringLiteral("AB12"));
    EXPECT_EQ(spy.shown[0].statsFile, env.path(QStringLiteral("Other/FrenchAB12.QZD")));
    EXPECT_EQ(spy.shown[0].stats.CorrectSLC, 21);
    // With no file for ZZ99, Yes shows the deck's own statistics under no ID: 7+4+0 = 11.
    EXPECT_TRUE(spy.shown[1].studentID.isEmpty());
    EXPECT_EQ(spy.shown[1].statsFile, frenchData);
    EXPECT_EQ(spy.shown[1].stats.CorrectSLC, 11);
}

} // namespace
