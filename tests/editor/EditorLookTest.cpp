/*
 * Tests of how the editor looks and is reached from the keyboard: accelerators on every button and
 * tab, no access key shared within a page, Tab order, box rows that follow their group's size,
 * captions that fit their buttons under a skin, the selected tab's colour under each skin, the
 * formatting toolbar of a rich deck, and screenshots of every page. NextTabStop follows Qt's focus
 * chain the way the Tab key does, ExpectCaptionsFit measures each visible push button with the
 * current style, and the fixture's richKindsDeck turns the plain kinds deck into a .qzu file
 * before it is edited.
 */
#include "EditorFixture.h"

#include "deck/ProgramSettings.h"
#include "editor/BoxRows.h"
#include "editor/FormatToolBar.h"
#include "editor/GlossaryPanel.h"
#include "editor/HintsPage.h"
#include "editor/QuickDeckPage.h"
#include "shell/ProgramLook.h"
#include "support/Screenshots.h"
#include "support/SourceTree.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>

namespace {

// Starts from the same two settings lines as the other editor fixtures.
class EditorLook : public EditorFixture {
protected:
    EditorLook()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }
    // The kinds deck as a rich source: written back as one by the close
    // command, as a save under a new name, which writes whatever changed.
    QString richKindsDeck(const QString& name)
    {
        // The deck is opened as plain text and then retargeted to a .qzu path, marked as rich and
        // changed. The deck close then writes it under the new name; if SourceChanged were left
        // clear, nothing would be written.
        const QString plain = writeDeck(name + QStringLiteral(".qzs"), KindsDeck());
        open(plain);
        const QString rich = env.path(QStringLiteral("Decks/") + name + QStringLiteral(".qzu"));
        Deck().SourceFile = rich;
        Deck().IsRichSource = true;
        Deck().SourceChanged = true;
        main->FileExitQAClick();
        return rich;
    }
};

// The next control the Tab key reaches.
QWidget* NextTabStop(QWidget* from)
{
    // The focus chain loops, so the walk stops when it comes back to the start. It skips hidden
    // controls, disabled ones and ones without Tab focus, and returns the start control itself
    // when no other stop exists.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return from;
}

// Every command button's caption needs an accelerator; the skipped controls are listed in the
// comment above.
TEST_F(EditorLook, EveryButtonAndPageHasAnAccelerator)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Keys.qzs"), NumberedPairs(3)));
    for (QAbstractButton* button : editor->findChildren<QAbstractButton*>()) {
        // The glossary buttons show their entries; the navigation buttons have
        // glyphs and the main menu's keys; the answer buttons take the captions
        // the pair's type gives them and are reached in their group by the arrow keys.
        // Every letter of Go To and Edit Buttons is another control's key on their pages;
        // Spell Check Pair's caption carries no key. A table's corner button is no command.
        if (qobject_cast<QToolButton*>(button) || button->objectName().startsWith(QStringLiteral("SBG"))
            || button->objectName().startsWith(QStringLiteral("SBP")) || button == editor->TPanel1->BBGoToPair
            || button == editor->TPanel1->BBSpellPair || button == editor->Question->RBAll || button == editor->Question->RBNone
            || qobject_cast<QTableView*>(button->parent()))
            continue;
        // An ampersand must be followed by a character that is neither a second ampersand nor a
        // space, so "&Save" passes and "Save && Load" fails.
        EXPECT_TRUE(button->text().contains(QRegularExpression(QStringLiteral("&[^& ]"))))
            << button->objectName().toStdString() << " " << button->text().toStdString();
    }
    for (int tab = 0; tab < editor->TabSet->count(); ++tab)
        EXPECT_TRUE(editor->TabSet->tabText(tab).contains(u'&'));
    EXPECT_EQ(editor->TabSet->tabText(epQuickDeck), QStringLiteral("Q&uickDeck"));
    EXPECT_EQ(editor->Notebook->count(), 6);
}

// Pair 2 is selected first so its page's controls are shown. On each page, each Alt key is
// gathered from the tabs, the visible enabled buttons and labels, and two different captions with
// the same key fail the test.
TEST_F(EditorLook, NoTwoControlsOfAPageShareAnAccessKey)
{
    // Alt and a letter shared by two controls only moves the focus between them.
    TFEditor* editor = edit(writeDeck(QStringLiteral("Keys.qzs"), KindsDeck()));
    editor->TPanel1->EGoToPair->setText(QStringLiteral("2"));
    editor->BBGoToPairClick();
    for (const int page : {epQuestion, epAnswer, epFiles, epHints, epTableView, epQuickDeck}) {
        editor->SetPageIndex(page);
        // Lets the page switch settle so isVisible reflects the new page.
        QApplication::processEvents();
        QMap<QKeySequence, QString> keys;
        const auto take = [&](const QString& caption) {
            // QKeySequence::mnemonic gives Alt plus the letter after the ampersand, or an empty
            // sequence when the caption has none.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            if (key.isEmpty())
                return;
            // Rows of the same buttons (Browse, Play) share theirs on purpose.
            EXPECT_TRUE(!keys.contains(key) || keys.value(key) == caption)
                << "page " << page << ": " << caption.toStdString() << " and " << keys.value(key).toStdString();
            keys.insert(key, caption);
        };
        for (int tab = 0; tab < editor->TabSet->count(); ++tab)
            take(editor->TabSet->tabText(tab));
        for (const QAbstractButton* button : editor->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled())
                take(button->text());
        // A label's access key moves the focus to its buddy, so it only counts when the buddy can
        // take it.
        for (const QLabel* label : editor->findChildren<QLabel*>())
            if (label->isVisible() && label->buddy() && label->buddy()->isEnabled())
                take(label->text());
    }
}

// Each expectation names the control that Tab must reach next from a given one, on the Question,
// QuickDeck and Hints pages and the panel.
TEST_F(EditorLook, TabGoesThroughEachPageInReadingOrder)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Order.qzs"), KindsDeck()));
    editor->TPanel1->EGoToPair->setText(QStringLiteral("2"));
    editor->BBGoToPairClick();
    QuestionPage& q = *editor->Question;
    EXPECT_EQ(NextTabStop(q.QMemo), q.RBStandard);
    EXPECT_EQ(NextTabStop(q.CBMC[0]), q.EMC[0]);
    EXPECT_EQ(NextTabStop(q.EMC[0]), q.CBMC[1]);
    // The glossary buttons follow the boxes they type into.
    EXPECT_EQ(NextTabStop(q.EMC[5]), static_cast<QWidget*>(q.PGlossaryQ->SBG[0]));
    EXPECT_EQ(NextTabStop(editor->TabSet), static_cast<QWidget*>(editor->TPanel1->ECategory));
    EXPECT_EQ(NextTabStop(editor->TPanel1->ECategory->lineEdit()), static_cast<QWidget*>(editor->TPanel1->BBSave));
    EXPECT_EQ(NextTabStop(editor->TPanel1->BBSave), static_cast<QWidget*>(editor->TPanel1->BBStart));
    editor->SetPageIndex(epQuickDeck);
    EXPECT_EQ(NextTabStop(editor->QuickDeck->QQDMemo), editor->QuickDeck->AQDMemo);
    editor->SetPageIndex(epHints);
    EXPECT_EQ(NextTabStop(editor->Hints->Hints.Boxes[0]), static_cast<QWidget*>(editor->Hints->Hints.Browse[0]));
    EXPECT_EQ(NextTabStop(editor->Hints->Hints.Play[0]), editor->Hints->Hints.Boxes[1]);
}

// At the minimum size and at a larger one, the six choice boxes and their labels sit where
// OptionRows puts them for the group's height, 80 pixels narrower than the group. The hint rows
// follow NoteRows, with Play and Browse fixed distances from the group's right edge.
TEST_F(EditorLook, BoxRowsFollowTheGroupsSizeAsTheWindowResizes)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Rows.qzs"), KindsDeck()));
    for (const QSize size : {QSize(673, 456), QSize(780, 590)}) {
        editor->resize(size);
        QApplication::processEvents();
        const QGroupBox* group = editor->Question->GroupBox4;
        const auto rows = OptionRows(group->height(), ChoiceRowsThreshold, ChoiceRowsBase);
        for (size_t k = 0; k < 6; ++k) {
            const QRect box = editor->Question->EMC[k]->geometry();
            EXPECT_EQ(box.top(), rows[k].BoxTop) << k;
            EXPECT_EQ(box.height(), rows[k].BoxHeight) << k;
            EXPECT_EQ(box.width(), group->width() - 80) << k;
            EXPECT_EQ(editor->Question->CBMC[k]->y(), rows[k].LabelTop) << k;
        }
    }
    editor->SetPageIndex(epHints);
    QApplication::processEvents();
    const TNoteRows& hints = editor->Hints->Hints;
    const auto rows = NoteRows(hints.Group->height());
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(hints.Boxes[k]->geometry().top(), rows[k].BoxTop);
        EXPECT_EQ(hints.Boxes[k]->height(), rows[k].BoxHeight);
        EXPECT_EQ(hints.Play[k]->x(), hints.Group->width() - 55);
        EXPECT_EQ(hints.Browse[k]->x(), hints.Group->width() - 117);
    }
}

// The caption of every push button of the page shown fits within its button.
void ExpectCaptionsFit(const TFEditor& editor, const char* page)
{
    // Room is the contents rectangle the style gives the button; need is the caption's width with
    // the mnemonic ampersand not drawn. Hidden buttons and ones without a caption are skipped.
    for (const QPushButton* button : editor.findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
        const int need = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        EXPECT_GE(room, need) << page << " " << button->objectName().toStdString() << " " << button->text().toStdString();
    }
}

// The default skin is the style sheet shipped in the source tree. Each of the six pages is checked
// at the minimum window size, and the style sheet is cleared at the end.
TEST_F(EditorLook, EveryCaptionFitsItsButtonUnderTheDefaultSkin)
{
    QFile skin(SourceTreePath(QStringLiteral("packaging/shared/Skins/Blue Glow.skn")));
    ASSERT_TRUE(skin.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
    TFEditor* editor = edit(writeDeck(QStringLiteral("Skinned.qzs"), KindsDeck()));
    editor->resize(673, 456);
    const char* const pages[] = {"question", "answer", "files", "hints", "tableview", "quickdeck"};
    for (int page = 0; page < 6; ++page) {
        editor->SetPageIndex(page);
        QApplication::processEvents();
        ExpectCaptionsFit(*editor, pages[page]);
    }
    qApp->setStyleSheet(QString());
}

// Two skins are written into the shared Skins folder. For each case the skin is applied, the deck
// edited and a pixel of the selected tab sampled, then the editor and deck are closed so the next
// skin starts from a fresh editor.
TEST_F(EditorLook, TheSelectedTabTakesTheSkinsColour)
{
    QFile blueGlow(SourceTreePath(QStringLiteral("packaging/shared/Skins/Blue Glow.skn")));
    ASSERT_TRUE(blueGlow.open(QIODevice::ReadOnly));
    env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/Skins/Blue Glow.skn"), blueGlow.readAll());
    env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/Skins/Sand.skn"),
        "QMainWindow, QDialog { background-color: #e0c890; }");
    const QString deck = writeDeck(QStringLiteral("Skinned.qzs"), KindsDeck());
    // Later tests find no skin, whatever becomes of this one.
    const auto noSkin = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    struct Case {
        QString skin;
        QColor face;
    };
    const Case cases[]
        = {{QStringLiteral("Blue Glow"), QColor(0xdd, 0xe8, 0xf7)}, {QStringLiteral("Sand"), QColor(0xe0, 0xc8, 0x90)},
            {QStringLiteral("None"), QApplication::palette().color(QPalette::Button)}};
    for (const Case& c : cases) {
        ProgramSettings().MainSkin = c.skin;
        ApplyProgramSkin();
        TFEditor* editor = edit(deck);
        // The selected tab is drawn in that colour, near enough for the style's shading.
        QTabBar* tabs = editor->TabSet;
        const QRect selected = tabs->tabRect(tabs->currentIndex());
        // Sampled four pixels inside the tab's left edge at its vertical centre.
        const QColor drawn = tabs->grab().toImage().pixelColor(selected.left() + 4, selected.center().y());
        // The three channel differences are summed: a drawn colour of d8 e4 f4 against dd e8 f7
        // gives 5+4+3 = 12, within the limit of 24.
        EXPECT_LE(std::abs(drawn.red() - c.face.red()) + std::abs(drawn.green() - c.face.green())
                + std::abs(drawn.blue() - c.face.blue()),
            24)
            << c.skin.toStdString() << " " << drawn.name().toStdString();
        if (c.skin == u"Blue Glow") {
            EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*editor, QStringLiteral("editor"), QStringLiteral("skinned")));
        }
        editor->BBCloseClick();
        main->FileExitQAClick();
    }
}

// With the whole question selected, Bold and Grow change only its style: one item stays, with the
// same text. The change counts as an edit, and the QuickDeck question box takes the same style
// number.
TEST_F(EditorLook, ARichSourceGetsTheFormattingToolBarThatFormatsTheBoxBeingEdited)
{
    TFEditor* editor = edit(richKindsDeck(QStringLiteral("Rich")));
    ASSERT_TRUE(Deck().IsRichSource);
    EXPECT_TRUE(editor->ToolBar1->isVisible());
    richview::RichEdit* box = editor->Question->QMemo;
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    editor->ToolBar1->Bold->trigger();
    editor->ToolBar1->Grow->trigger();
    const rvf::Document bold = box->readDocument();
    ASSERT_EQ(bold.ItemCount(), 1);
    // An item's StyleNo indexes the text styles of the document's own style sheet.
    const rvf::TFontInfo& style = bold.styleSheet().TextStyles[size_t(bold.item(0).StyleNo)];
    EXPECT_TRUE(style.Style.has(rvf::fsBold));
    EXPECT_EQ(box->readDocument().item(0).Text, QStringLiteral("What is 2+2?"));
    // The change is an edit, and the QuickDeck twin shows it too.
    EXPECT_TRUE(EditorState().PairEdited);
    EXPECT_EQ(editor->QuickDeck->QQDMemo->readDocument().item(0).StyleNo, bold.item(0).StyleNo);
}

// Screenshots of every page, as a user sees them, at the scale the run uses.
class EditorScreens : public EditorLook { };

// Each page is shot at pair 2, plus the Answer page of the fill-in pair 6, the Hints page of pair
// 7, QuickDeck for a new pair, and the Question page at a larger size.
TEST_F(EditorScreens, EachPageOfTheEditor)
{
    TFEditor* editor = edit(richKindsDeck(QStringLiteral("Screens")));
    // Every shot is saved twice: at the run's scale, and at scale 2 with a -200 suffix.
    const auto shoot = [&](const QString& name) {
        QApplication::processEvents();
        EXPECT_TRUE(testsupport::saveScreenshot(*editor, QStringLiteral("editor"), name));
        EXPECT_TRUE(testsupport::saveScreenshot(*editor, QStringLiteral("editor"), name + QStringLiteral("-200"), 2));
    };
    editor->TPanel1->EGoToPair->setText(QStringLiteral("2"));
    editor->BBGoToPairClick();
    const char* const pages[] = {"question", "answer", "files", "hints", "tableview", "quickdeck"};
    for (int page = 0; page < 6; ++page) {
        editor->TabSet->setCurrentIndex(page);
        shoot(QLatin1String(pages[page]));
    }
    editor->TPanel1->EGoToPair->setText(QStringLiteral("6"));
    editor->BBGoToPairClick();
    editor->TabSet->setCurrentIndex(epAnswer);
    shoot(QStringLiteral("answer-fillin"));
    editor->TPanel1->EGoToPair->setText(QStringLiteral("7"));
    editor->BBGoToPairClick();
    editor->TabSet->setCurrentIndex(epHints);
    shoot(QStringLiteral("hints-filled"));
    // AddingPair with the pair number one past the last makes Redisplay show the boxes of a pair
    // not yet in the deck.
    EditorState().AddingPair = true;
    Deck().CurrentPairNo = Deck().PairCount + 1;
    editor->SetPageIndex(epQuickDeck);
    editor->Redisplay();
    shoot(QStringLiteral("quickdeck-newpair"));
    editor->resize(1000, 720);
    editor->SetPageIndex(epQuestion);
    shoot(QStringLiteral("question-large"));
}

} // namespace
