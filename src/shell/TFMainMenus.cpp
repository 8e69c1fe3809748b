/*
 * Builds the main window's menus and tool buttons from static row tables. It stores each created
 * QAction into its TFMain member through a pointer-to-member, and records it in m_items with its
 * menu. Enabling is never set directly: the Set* methods record a wish, and RefreshCommands works
 * out every item and button again from that wish, the built flag and the state of its menu.
 * InitMenus sets those wishes for no deck, a source, a test or a study deck. The used-file slots,
 * demos, open dialogs and CloseDeck/OpenDeckFile reach the deck only through CloseDeck and
 * InitQZSFile.
 */
#include "shell/TFMain.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/UsedFile.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "shell/ProgramLook.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace winpath = platform::winpath;

namespace {

// An empty path is rejected before the disk is asked.
bool Exists(const QString& path)
{
    return !path.isEmpty() && !winpath::resolveExisting(path).isEmpty();
}

// The icon with a disabled form that reads as disabled: the style's own
// disabled form of these grey icons looks almost the same as the enabled one.
// Each form is made for the size and scale it is drawn at, when first drawn.
class FadedDisabledEngine final : public QIconEngine {
public:
    // Wraps an icon so that its disabled form is a faded grey copy of its normal form.
    explicit FadedDisabledEngine(QIcon icon)
        : m_icon(std::move(icon))
    {
    }

    // The copy holds its own QIcon member, so each clone draws the same icon.
    QIconEngine* clone() const override { return new FadedDisabledEngine(*this); }
    bool isNull() override { return false; }
    // The pixmap is made at the painter's device pixel ratio and drawn centred at its logical
    // size. For example, a 32×32 pixmap at ratio 2 fills 16×16 of the rectangle.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal scale = painter->device()->devicePixelRatio();
        const QPixmap drawn = formAt(rect.size(), scale, mode, state);
        const QSize size = (QSizeF(drawn.size()) / drawn.devicePixelRatio()).toSize();
        painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect), drawn);
    }
    // With no painter to ask, the form is made at scale 1.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return formAt(size, 1.0, mode, state); }
    // The size comes in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // Example: a 48×48 device size at scale 1.5 asks formAt for a 32×32 logical form.
        return formAt((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The disabled size is asked as Normal, because the disabled form is made from the normal
        // pixmap.
        return m_icon.actualSize(size, mode == QIcon::Disabled ? QIcon::Normal : mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State state) override { return m_icon.availableSizes(QIcon::Normal, state); }

private:
    // Returns the icon's own form for any mode but Disabled. For Disabled, it fades a copy of the
    // Normal form.
    QPixmap formAt(const QSize& size, qreal scale, QIcon::Mode mode, QIcon::State state) const
    {
        if (mode != QIcon::Disabled)
            return m_icon.pixmap(size, scale, mode, state);
        const QPixmap normal = m_icon.pixmap(size, scale, QIcon::Normal, state);
        // The image is converted to ARGB32 so that every scan line can be read as QRgb values.
        QImage faded = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
            for (int x = 0; x < faded.width(); ++x) {
                const int grey = qGray(line[x]);
                // Each pixel becomes its grey value with 3/10 of its alpha. For example, an alpha
                // of 255 becomes 765/10 = 76, and a fully clear pixel stays clear.
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 10);
            }
        }
        QPixmap result = QPixmap::fromImage(faded);
        // The normal form's ratio is kept, so paint works out the right logical size.
        result.setDevicePixelRatio(normal.devicePixelRatio());
        return result;
    }

    QIcon m_icon;
};

} // namespace

// Tells AddMenu how to treat a row: as a visible menu command, as a command reached only by its
// key, or as a separator.
enum class Row { Item, ShortcutOnly, Separator };

// One row of the menu tree: a command, a command that only its key reaches, or a separator.
struct TMenuRow {
    Row kind;
    // A pointer to the TFMain member that receives the created action. It is null for separators
    // that need no member.
    QAction* TFMain::*item;
    const char* name = "";
    const char* caption = "";
    // An empty key string gives an empty QKeySequence, so the row has no shortcut.
    const char* keys = "";
};

namespace {

using M = TFMain;

// The two separators with members frame the Show Full and Clear rows. CreateMenus appends the
// used-file slots after the last separator, and UpdateUsedFileMenu shows or hides all of these
// together. A && in a caption shows a single ampersand.
const TMenuRow FileRows[] = {
    {Row::Item, &M::FileNew, "FileNew", "&New..."},
    {Row::Item, &M::FileOpen, "FileOpen", "&Open...", "Ctrl+O"},
    {Row::Item, &M::FileOpenInEditor, "FileOpenInEditor", "Open in &Editor..."},
    {Row::Item, &M::FileSaveAs, "FileSaveAs", "Save &As..."},
    {Row::Separator, nullptr},
    {Row::Item, &M::FileStatistics, "FileStatistics", "&File Statistics"},
    {Row::Item, &M::FileSubjectOutline, "FileSubjectOutline", "S&ubject Outline..."},
    {Row::Separator, nullptr},
    {Row::Item, &M::PrinterSetup1, "PrinterSetup1", "&Printer Setup..."},
    {Row::Item, &M::PrintTables, "PrintTables", "Print &Tables..."},
    {Row::Item, &M::PrintCards, "PrintCards", "Print &Cards..."},
    {Row::Separator, nullptr},
    {Row::Item, &M::FileExitQA, "FileExitQA", "Exit This &Q&&A File", "Ctrl+Q"},
    {Row::Item, &M::FileExit, "FileExit", "E&xit"},
    {Row::Separator, nullptr},
    {Row::Item, &M::FileTellAFriend, "FileTellAFriend", "Tell a Friend About &Quorvane..."},
    {Row::Separator, &M::UsedFileSeparatorBefore},
    {Row::Item, &M::ShowFullUsedFilePath1, "ShowFullUsedFilePath1", "Show Full Used File Paths"},
    {Row::Item, &M::ClearUsedFile, "ClearUsedFile", "Clear Used File List"},
    {Row::Separator, &M::UsedFileSeparatorAfter},
};

// ShortcutOnly rows are not put in the Edit menu. Their keys still act while their action is
// enabled.
const TMenuRow EditRows[] = {
    {Row::Item, &M::EditCopyQ, "EditCopyQ", "Copy &Question to Clipboard"},
    {Row::Item, &M::EditCopyA, "EditCopyA", "Copy &Answer to Clipboard"},
    {Row::Item, &M::EditCopyBoth, "EditCopyBoth", "Copy &Both Question && Answer to Clipboard"},
    {Row::Separator, nullptr},
    {Row::Item, &M::EditFileInQV, "EditFileInQV", "&Open Current Q&&A File in Editor...", "Ctrl+E"},
    {Row::ShortcutOnly, &M::EditToggleBrowse, "EditToggleBrowse", "&Toggle Browse Mode", "Ctrl+B"},
    {Row::Item, &M::EditCurrentPair, "EditCurrentPair", "&Edit Current Q&&A Pair...", "Ctrl+A"},
    {Row::Item, &M::CopyCurrentQAPair1, "CopyCurrentQAPair1", "&Copy Current Q&&A Pair...", "Ctrl+D"},
    {Row::Item, &M::CopyCurrentQAPairtoEndofDeck1, "CopyCurrentQAPairtoEndofDeck1", "Copy Current Q&&A  Pair to End of Deck...",
        "Shift+Ins"},
    {Row::Item, &M::DeleteCurrentPair, "DeleteCurrentPair", "&Delete Current Q&&A Pair"},
    {Row::Item, &M::InsertNewPair, "InsertNewPair", "&Insert New Q&&A Pair...", "Ctrl+I"},
    {Row::Item, &M::AddPairAtEnd, "AddPairAtEnd", "Add New Q&&A &Pair at End of Deck...", "Ctrl+L"},
    {Row::ShortcutOnly, &M::ENextPair, "ENextPair", "Move to Next Pair in Editor", "Ctrl+N"},
    {Row::ShortcutOnly, &M::EPreviousPair, "EPreviousPair", "Move to Previous Pair in Editor", "Ctrl+P"},
    {Row::ShortcutOnly, &M::ELastPair, "ELastPair", "Move to Last Pair in Editor", "Ctrl+Alt+L"},
    {Row::ShortcutOnly, &M::EFirstPair, "EFirstPair", "Move to First Pair in Editor", "Ctrl+Alt+F"},
    {Row::ShortcutOnly, &M::ShowMyAnswer1, "ShowMyAnswer1", "&Show My Answer", "Ctrl+S"},
    {Row::ShortcutOnly, &M::ClickHorCButton, "ClickHorCButton", "Click &Hint or Comment Button", "Ctrl+H"},
    {Row::ShortcutOnly, &M::MoveToMemo, "MoveToMemo", "&Move to Memo", "Ctrl+M"},
    {Row::Separator, nullptr},
    {Row::Item, &M::GoToPreviousPair1, "GoToPreviousPair1", "Go To Pre&vious Pair", "Ctrl+Alt+G"},
    {Row::Item, &M::GoToPair, "GoToPair", "&GoTo Pair...", "Ctrl+G"},
    {Row::ShortcutOnly, &M::ResetCurrentStats1, "ResetCurrentStats1", "&Reset Current Stats... ", "Ctrl+R"},
    {Row::ShortcutOnly, &M::PasteSpecial1, "PasteSpecial1", "Paste Special", "Ctrl+Alt+V"},
    {Row::ShortcutOnly, &M::ToggleKeyboardLayout1, "ToggleKeyboardLayout1", "Toggle Keyboard Layout", "Ctrl+K"},
    {Row::ShortcutOnly, &M::ToggleKeyboardSystem, "ToggleKeyboardSystem", "Toggle Keyboard System", "Ctrl+Alt+K"},
};

const TMenuRow SearchRows[] = {
    {Row::Item, &M::SerFindPair, "SerFindPair", "&Find Pair Containing...", "Ctrl+F"},
    {Row::Item, &M::SerFindNextPair, "SerFindNextPair", "Find &Next Pair Containing...", "Ctrl+Alt+Q"},
    {Row::Item, &M::SerOpenEditorSearch, "SerOpenEditorSearch", "&Open to Editor Find/Replace..."},
};

const TMenuRow OptionsRows[] = {
    {Row::Item, &M::ColorsFonts1, "ColorsFonts1", "&Colors/Fonts/Kbds"},
    {Row::Item, &M::Directories1, "Directories1", "&Directories"},
    {Row::Item, &M::MiscAudio1, "MiscAudio1", "&Misc/Audio"},
    {Row::Item, &M::PairOrderSize1, "PairOrderSize1", "P&air Order/Size"},
    {Row::Item, &M::QAModes1, "QAModes1", "&Q&&A Modes"},
    {Row::Item, &M::View1, "View1", "&View"},
};

const TMenuRow VindaleRows[] = {
    {Row::Item, &M::VndShowGlossary, "VndShowGlossary", "Hide &Glossary Buttons in Editor && F.I.B. Panel"},
    {Row::Item, &M::VndUsePasteSpecial, "VndUsePasteSpecial", "Use PasteSpecial Formatting for G&lossary Buttons"},
    {Row::Separator, nullptr},
    {Row::Item, &M::VndSpellCheckCurrentDeck, "VndSpellCheckCurrentDeck", "Spell C&heck Current File..."},
    {Row::Item, &M::VndConfigureSpellChecker, "VndConfigureSpellChecker", "Con&figure Spell Checker... "},
    {Row::Item, &M::VndDownloadDictionaries, "VndDownloadDictionaries", "Download &Additional Dictionaries..."},
    {Row::Separator, nullptr},
    {Row::Item, &M::VndDeleteCurrentSourceFile, "VndDeleteCurrentSourceFile", "&Delete Current Source File"},
    {Row::Item, &M::VndBackupCurrentSourceFile, "VndBackupCurrentSourceFile", "&Backup Current Source File"},
};

const TMenuRow DemoRows[] = {
    {Row::Item, &M::DemoQuickTour, "DemoQuickTour", "Quick Tour..."},
    {Row::Item, &M::DemoMultiplicationTable, "DemoMultiplicationTable", "Multiplication Table Example..."},
    {Row::Item, &M::DemoStateCapitals, "DemoStateCapitals", "State Capitals Example..."},
    {Row::Item, &M::DemoSpanishVocabulary, "DemoSpanishVocabulary", "Spanish Vocabulary Example..."},
    {Row::Item, &M::DemoStateTest, "DemoStateTest", "Sample Test On State Capitals..."},
    {Row::Item, &M::UnicodeDemo1, "UnicodeDemo1", "Unicode Demo"},
};

const TMenuRow HelpRows[] = {
    {Row::Item, &M::HelpContents, "HelpContents", "&Contents", "F1"},
    {Row::Item, &M::HelpGettingStarted, "HelpGettingStarted", "&Getting Started"},
    {Row::Item, &M::HelpUsingHelp, "HelpUsingHelp", "&Using The Help File..."},
    {Row::Item, &M::HelpHowDoI, "HelpHowDoI", "How Do I..."},
    {Row::Item, &M::HelpTutorial, "HelpTutorial", "&Tutorial"},
    {Row::Item, &M::HelpOpenStartupTips, "HelpOpenStartupTips", "Open &Startup Tips Dialog..."},
    {Row::Item, &M::HelpImproveEffectiveness, "HelpImproveEffectiveness", "&Make Study More Efficient"},
    {Row::Separator, nullptr},
    {Row::Item, &M::HelpVisitWebSite, "HelpVisitWebSite", "&Visit Palvarine's Web Site..."},
    {Row::Item, &M::HelpTechSupport, "HelpTechSupport", "&E-mail Tech Support..."},
    {Row::Item, &M::HelpDownloadStudyDecks, "HelpDownloadStudyDecks", "&Download Free Study Files..."},
    {Row::Item, &M::HelpDownloadAdditionalSkins, "HelpDownloadAdditionalSkins", "Download Additional S&kins..."},
    {Row::Item, &M::HelpCheckVersion, "HelpCheckVersion", "Check &For Latest Version..."},
    {Row::Item, &M::HelpUpdateEmail, "HelpUpdateEmail", "&Update My Email Address..."},
    {Row::Separator, nullptr},
    {Row::Item, &M::HelpAbout, "HelpAbout", "&About..."},
    {Row::Item, &M::ReenableAllDisabledWarningDialogs1, "ReenableAllDisabledWarningDialogs1",
        "&Reenable All Disabled Warning Dialogs"},
};

} // namespace

// Adds one menu to the menu bar and creates an action for each row in order. Each action is stored
// in its member and in m_items under this menu, so RefreshCommands can gate it by the menu's
// state.
QMenu* TFMain::AddMenu(const char* name, const QString& caption, std::span<const TMenuRow> rows)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    for (const TMenuRow& row : rows) {
        if (row.kind == Row::Separator) {
            QAction* separator = menu->addSeparator();
            // Only separators that name a member are stored; the others are left unnamed.
            if (row.item)
                this->*row.item = separator;
            continue;
        }
        // A shortcut-only command is never shown in its menu, but its key acts
        // while it and its menu are enabled.
        QAction* item = row.kind == Row::Item ? menu->addAction(QString::fromUtf8(row.caption))
                                              : new QAction(QString::fromUtf8(row.caption), this);
        if (row.kind == Row::ShortcutOnly)
            addAction(item);
        item->setObjectName(QLatin1String(row.name));
        item->setShortcut(QKeySequence(QLatin1String(row.keys)));
        // As with the old main menu, the keys act from every window of the program.
        item->setShortcutContext(Qt::ApplicationShortcut);
        // The action is recorded here with its menu; RefreshCommands reads this record to enable
        // or disable it.
        m_items.insert(item, ItemState{menu});
        this->*row.item = item;
    }
    return menu;
}

void TFMain::CreateMenus()
{
    // The used-file slots come after every row of the File table and are captioned &1 to
    // &UsedFileCount.
    File1 = AddMenu("File1", QStringLiteral("&File"), FileRows);
    for (int slot = 0; slot < UsedFileCount; ++slot) {
        QAction* item = File1->addAction(u'&' + QString::number(slot + 1));
        item->setObjectName(QStringLiteral("UsedFile%1").arg(slot + 1));
        m_items.insert(item, ItemState{File1});
        UsedFile[size_t(slot)] = item;
        // The slot is captured by value, so each action opens its own list entry.
        Wire(item, [this, slot] { UsedFile1Click(slot); });
    }
    Edit1 = AddMenu("Edit1", QStringLiteral("&Edit "), EditRows);
    Search1 = AddMenu("Search1", QStringLiteral("&Search"), SearchRows);
    Options1 = AddMenu("Options1", QStringLiteral("&Options"), OptionsRows);
    Vindale1 = AddMenu("Vindale1", QStringLiteral("V&indale"), VindaleRows);
    Demo1 = AddMenu("Demo1", QStringLiteral("&Demos"), DemoRows);
    Help1 = AddMenu("Help1", QStringLiteral("&Help  "), HelpRows);

    // A command of the menu bar itself, shown only while a test runs.
    SaveTestExit1 = menuBar()->addAction(QStringLiteral("Save Results && E&xit Test"));
    SaveTestExit1->setObjectName(QStringLiteral("SaveTestExit1"));
    SaveTestExit1->setVisible(false);
    // This action belongs to no menu, so only its wanted and built flags decide whether it is
    // enabled.
    m_items.insert(SaveTestExit1, ItemState{});

    Wire(FileNew, &TFMain::FileNewClick);
    Wire(FileOpen, &TFMain::FileOpenClick);
    Wire(FileOpenInEditor, &TFMain::FileOpenInEditorClick);
    Wire(FileSaveAs, &TFMain::FileSaveAsClick);
    Wire(VndBackupCurrentSourceFile, &TFMain::MrwBackupCurrentFileClick);
    Wire(VndDeleteCurrentSourceFile, &TFMain::MrwDeleteCurrentFileClick);
    Wire(FileExitQA, &TFMain::FileExitQAClick);
    Wire(FileExit, &TFMain::FileExitClick);
    Wire(ShowFullUsedFilePath1, &TFMain::ShowFullUsedFilePath1Click);
    Wire(ClearUsedFile, &TFMain::ClearUsedFileClick);
    // Each demo's lambda passes its own action, which lets one handler find that demo's file.
    for (QAction* demo :
        {DemoQuickTour, DemoMultiplicationTable, DemoStateCapitals, DemoSpanishVocabulary, DemoStateTest, UnicodeDemo1})
        Wire(demo, [this, demo] { DemoQuickTourClick(demo); });
    Wire(ReenableAllDisabledWarningDialogs1, &TFMain::ReenableAllDisabledWarningDialogs1Click);
    // Switching the keyboard is not offered: the two keys do nothing.
    for (QAction* item : {ToggleKeyboardLayout1, ToggleKeyboardSystem})
        Wire(item, [] {});
    Wire(FileStatistics, &TFMain::FileStatisticsClick);
    Wire(FileSubjectOutline, &TFMain::FileSubjectOutlineClick);
    Wire(FileTellAFriend, &TFMain::FileTellAFriendClick);
    // Every help command, including HelpUpdateEmail, goes to HelpContentsClick, which dispatches
    // on the action.
    for (QAction* item : {HelpContents, HelpGettingStarted, HelpUsingHelp, HelpHowDoI, HelpTutorial, HelpOpenStartupTips,
             HelpImproveEffectiveness, HelpVisitWebSite, HelpTechSupport, HelpDownloadStudyDecks, HelpDownloadAdditionalSkins,
             HelpCheckVersion, HelpUpdateEmail, HelpAbout})
        Wire(item, [this, item] { HelpContentsClick(item); });
    WireEditorCommands();
    WirePairCommands();
    WireSettingsCommands();
    WirePrintCommands();
    // These five editor shortcuts start unwanted, so their keys do nothing until something sets
    // them wanted.
    for (QAction* item : {ENextPair, EPreviousPair, ELastPair, EFirstPair, MoveToMemo})
        m_items[item].wanted = false;
}

// The icon number is cast to a QStyle standard pixmap and drawn through FadedDisabledEngine. A
// button with no target gets no click connection here.
QToolButton* TFMain::AddButton(const char* name, const QString& hint, QAction* target, int icon)
{
    auto* button = new QToolButton(Panel1);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    const auto which = QStyle::StandardPixmap(icon);
    button->setIcon(QIcon(new FadedDisabledEngine(StandardIcon(which))));
    button->setAutoRaise(true);
    if (target)
        connect(button, &QToolButton::clicked, target, &QAction::trigger);
    Panel1->layout()->addWidget(button);
    // The button starts wanted. RefreshCommands enables it only while it also has a target whose
    // action is built.
    m_buttonWanted.insert(button, true);
    m_buttonTarget.insert(button, target);
    return button;
}

void TFMain::CreateToolButtons()
{
    // The panel becomes the central widget, and the buttons are laid out in one row on it.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    SBFileNew = AddButton(
        "SBFileNew", QStringLiteral("Create new Quorvane source (.qzu or .qzs) file..."), FileNew, QStyle::SP_FileIcon);
    SBFileSave = AddButton(
        "SBFileSave", QStringLiteral("Save the open study file under a new name..."), FileSaveAs, QStyle::SP_DialogSaveButton);
    SBFileOpen = AddButton("SBFileOpen", QStringLiteral("Open existing Quorvane file..."), FileOpen, QStyle::SP_DialogOpenButton);
    // The introduction's command is wired with the study commands.
    SBReplayIntro = AddButton("SBReplayIntro", QStringLiteral("Redisplay Introduction..."), nullptr, QStyle::SP_MediaPlay);
    SBEditCurrentPair = AddButton(
        "SBEditCurrentPair", QStringLiteral("Edit current Quorvane file..."), EditCurrentPair, QStyle::SP_FileDialogDetailedView);
    SBCopyCurrentPair
        = AddButton("SBCopyCurrentPair", QStringLiteral("Copy current pair to..."), CopyCurrentQAPair1, QStyle::SP_FileLinkIcon);
    SBInsertPair
        = AddButton("SBInsertPair", QStringLiteral("Insert pair after this pair..."), InsertNewPair, QStyle::SP_ArrowRight);
    SBInsertAtEnd
        = AddButton("SBInsertAtEnd", QStringLiteral("Insert pair at end of study file..."), AddPairAtEnd, QStyle::SP_ArrowDown);
    SBSubjectOutline
        = AddButton("SBSubjectOutline", QStringLiteral("Open Subject Outline View..."), FileSubjectOutline, QStyle::SP_DirIcon);
    // The stretch pushes the timer label to the right end of the row, and the label starts hidden.
    row->addStretch(1);
    STimer = new QLabel(Panel1);
    STimer->setObjectName(QStringLiteral("STimer"));
    STimer->setVisible(false);
    row->addWidget(STimer);
    setCentralWidget(Panel1);
}

// Records the wish, then enables or disables every item and button again, not just this one.
void TFMain::SetItemEnabled(QAction* item, bool on)
{
    m_items[item].wanted = on;
    RefreshCommands();
}

void TFMain::SetButtonEnabled(QToolButton* button, bool on)
{
    m_buttonWanted[button] = on;
    RefreshCommands();
}

// Unlike items, the menu's own action is set directly. RefreshCommands reads that action's enabled
// and visible state for every item the menu holds.
void TFMain::SetMenuEnabled(QMenu* menu, bool on)
{
    menu->menuAction()->setEnabled(on);
    RefreshCommands();
}

void TFMain::SetMenuVisible(QMenu* menu, bool on)
{
    menu->menuAction()->setVisible(on);
    RefreshCommands();
}

// An item is enabled only when it is wanted, built, and either has no menu or has a menu that is
// both enabled and visible. For example, a built, wanted item in a disabled Edit menu stays
// disabled, and its shortcut with it. A button needs its own wish, a target, and a built target.
void TFMain::RefreshCommands()
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        const ItemState& state = it.value();
        const bool menuOn = !state.menu || (state.menu->menuAction()->isEnabled() && state.menu->menuAction()->isVisible());
        // The const_cast is needed because the hash's keys are const pointers.
        const_cast<QAction*>(it.key())->setEnabled(state.wanted && state.built && menuOn);
    }
    for (auto it = m_buttonWanted.cbegin(); it != m_buttonWanted.cend(); ++it) {
        const QAction* target = m_buttonTarget.value(it.key());
        const_cast<QToolButton*>(it.key())->setEnabled(it.value() && target && m_items.value(target).built);
    }
}

// Like RefreshCommands, but the built flag is left out.
bool TFMain::ItemWanted(const QAction* item) const
{
    const ItemState state = m_items.value(item);
    return state.wanted && (!state.menu || (state.menu->menuAction()->isEnabled() && state.menu->menuAction()->isVisible()));
}

bool TFMain::ButtonWanted(const QToolButton* button) const
{
    // A button also has to be visible within the panel to count as wanted.
    return m_buttonWanted.value(button) && button->isVisibleTo(Panel1);
}

// Sets the wishes for the current deck kind. For an open deck, only the listed items change, and
// everything else keeps its earlier state.
void TFMain::InitMenus()
{
    TDeckSession& deck = Deck();
    const QList<QAction*> deckItems{FileSaveAs, FileStatistics, PrintTables, PrintCards, FileExitQA};
    const QList<QAction*> vindaleItems{VndShowGlossary, VndUsePasteSpecial, VndSpellCheckCurrentDeck, VndConfigureSpellChecker,
        VndDownloadDictionaries, VndDeleteCurrentSourceFile, VndBackupCurrentSourceFile};
    const QList<QAction*> pairItems{
        EditFileInQV, CopyCurrentQAPair1, EditCurrentPair, DeleteCurrentPair, InsertNewPair, AddPairAtEnd};
    const QList<QToolButton*> pairButtons{SBFileSave, SBEditCurrentPair, SBInsertPair, SBInsertAtEnd, SBCopyCurrentPair};
    const QList<QToolButton*> allButtons{SBFileNew, SBFileSave, SBFileOpen, SBReplayIntro, SBEditCurrentPair, SBCopyCurrentPair,
        SBInsertPair, SBInsertAtEnd, SBSubjectOutline};
    const QList<QMenu*> menus{File1, Edit1, Search1, Options1, Vindale1, Demo1, Help1};

    // With no deck, every deck and Vindale item is unwanted and the pair items are wanted. Their
    // Edit menu is disabled, though, so RefreshCommands keeps them off.
    if (!deck.DeckOpen) {
        // What the window starts with and what closing a deck brings back.
        for (QAction* item : deckItems + vindaleItems)
            SetItemEnabled(item, false);
        for (QAction* item : pairItems)
            SetItemEnabled(item, true);
        for (QMenu* menu : menus)
            SetMenuVisible(menu, true);
        for (QMenu* menu : {Search1, Edit1, Options1})
            SetMenuEnabled(menu, false);
        for (QToolButton* button : allButtons)
            button->setVisible(true);
        for (QToolButton* button : pairButtons + QList<QToolButton*>{SBReplayIntro})
            SetButtonEnabled(button, false);
        SaveTestExit1->setVisible(false);
        return;
    }

    // The last three characters are swapped for "int". For example, C:/d/MyDeck.qzu gives
    // C:/d/MyDeck.int. qMin keeps a path shorter than three characters from going negative.
    deck.IntroFile = deck.SourceFile.chopped(qMin<qsizetype>(3, deck.SourceFile.size())) + QStringLiteral("int");
    const bool introExists = Exists(deck.IntroFile);
    switch (deck.CompiledKind) {
    // A source deck turns on every listed item and the three menus. The intro button is enabled
    // only when the intro file exists and AutoPilot is 0.
    case ckSource:
        for (QAction* item : deckItems + vindaleItems + pairItems)
            SetItemEnabled(item, true);
        for (QMenu* menu : {Search1, Edit1, Options1})
            SetMenuEnabled(menu, true);
        for (QToolButton* button : pairButtons + QList<QToolButton*>{SBFileOpen, SBFileNew})
            SetButtonEnabled(button, true);
        SetButtonEnabled(SBReplayIntro, introExists && SetUp().AutoPilot == 0);
        break;
    // Hidden menus fail RefreshCommands' visibility test, so every item in them is disabled along
    // with the menus. SaveTestExit1 has no menu and is not touched by this.
    case ckTest:
        // Only the test's own windows and "Save Results && Exit Test" are offered.
        SaveTestExit1->setVisible(true);
        for (QMenu* menu : menus)
            SetMenuVisible(menu, false);
        SetMenuEnabled(Edit1, false);
        for (QToolButton* button : allButtons)
            button->setVisible(false);
        break;
    // A study deck turns off the pair items, and Search1 and the Vindale items are not set here.
    // Unlike a source deck, its intro button does not check AutoPilot.
    case ckStudy:
        for (QAction* item : {FileStatistics, PrintTables, PrintCards, FileExitQA})
            SetItemEnabled(item, true);
        for (QMenu* menu : {Options1, Edit1})
            SetMenuEnabled(menu, true);
        for (QAction* item : pairItems)
            SetItemEnabled(item, false);
        SetButtonEnabled(SBReplayIntro, introExists);
        break;
    // Any other deck kind changes nothing.
    default: break;
    }
}

// Reloads the used-file list, then labels each slot. An empty caption hides that slot. The Clear
// and Show Full items and both separators show only when at least one slot has a caption.
void TFMain::UpdateUsedFileMenu()
{
    LoadUsedFiles();
    const int style = ProgramSettings().FullUsedFilePaths;
    // The caption names the next style, not the current one. Any style other than names only or
    // short path counts as full.
    ShowFullUsedFilePath1->setText(style == ufFileNameOnly ? QStringLiteral("Show Full Used File Paths")
            : style == ufShortPath                         ? QStringLiteral("Show Only Filenames of Used Files")
                                                           : QStringLiteral("Show Short Used File Paths"));
    bool anyFile = false;
    for (int slot = 0; slot < UsedFileCount; ++slot) {
        const QString caption = UsedFileMenuCaption(slot, style);
        UsedFile[size_t(slot)]->setText(caption);
        UsedFile[size_t(slot)]->setVisible(!caption.isEmpty());
        anyFile = anyFile || !caption.isEmpty();
    }
    for (QAction* item : {ClearUsedFile, ShowFullUsedFilePath1, UsedFileSeparatorBefore, UsedFileSeparatorAfter})
        item->setVisible(anyFile);
}

// Reads the caption text that UpdateUsedFileMenu set, so the captions in both methods have to stay
// identical.
void TFMain::ShowFullUsedFilePath1Click()
{
    // The caption names the style a click switches to: full, then short, then names only.
    const QString caption = ShowFullUsedFilePath1->text();
    int& style = ProgramSettings().FullUsedFilePaths;
    if (caption == u"Show Full Used File Paths")
        style = ufFullPath;
    else if (caption == u"Show Short Used File Paths")
        style = ufShortPath;
    else
        style = ufFileNameOnly;
    UpdateUsedFileMenu();
}

void TFMain::ClearUsedFileClick()
{
    // Only Yes clears the list; any other answer leaves it as it was.
    if (platform::showMessage(QStringLiteral("Clear Previously Used Files List?"),
            QStringLiteral("Are you sure you wish to clear all the entries from the Previously Used Files list?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Question)
        != platform::MsgAnswer::Yes)
        return;
    ClearUsedFiles();
    UpdateUsedFileMenu();
}

// Opens the file saved in a used-file slot, or tells the learner it is gone and drops it from the
// list.
void TFMain::UsedFile1Click(int slot)
{
    // The deck is closed before the path is checked, so a missing file leaves no deck open.
    if (!CloseDeck())
        return;
    // The path is copied because the used-file list changes just below.
    const QString path = Globals().UsedFiles[size_t(slot)];
    if (Exists(path)) {
        AddUsedFile(path);
        UpdateUsedFileMenu();
        OpenDeckFile(path);
        return;
    }
    platform::showMessage(QStringLiteral("File Does Not Exist"),
        path + QStringLiteral(" no longer exists.  It was probably chosen from the \"Previous Files\" list but has ")
            + QStringLiteral("been deleted since its entry onto the list"),
        platform::MsgButtons::OK, platform::MsgIcon::Error);
    RemoveUsedFile(path);
    UpdateUsedFileMenu();
}

// Builds the open-file request. The last filter, which covers all Quorvane kinds, is preselected.
// The fallback folder is used only when the last-open-folder setting is on and that folder no
// longer exists.
platform::FileRequest TFMain::OpenQzsDialog(const QString& title, const QString& fallbackFolder) const
{
    platform::FileRequest request;
    request.caption = title;
    request.filters = QStringList{
        QStringLiteral("Rich Text Source files (*.qzu)"),
        QStringLiteral("Plain Text Source files (*.qzs)"),
        QStringLiteral("Study files (*.qzz)"),
        QStringLiteral("Test files (*.qzt)"),
        QStringLiteral("All Quorvane files (*.qzu;*.qzs;*.qzt;*.qzz)"),
    };
    request.selectedFilter = request.filters.constLast();
    request.defaultSuffix = QStringLiteral("qzs");
    request.folder = DeckDialogFolder(false);
    if (request.folder.isEmpty() && ProgramSettings().UseLastOpenDIR == 1)
        request.folder = fallbackFolder;
    return request;
}

void TFMain::FileOpenClick()
{
    const std::optional<QString> chosen
        = platform::prompt().file(OpenQzsDialog(QStringLiteral("Open Quorvane File"), Globals().MyFilesFolder));
    // The deck is closed only after a file is chosen, so a cancel leaves the open deck as it was.
    if (!chosen || !CloseDeck())
        return;
    OpenDeckFile(*chosen);
}

void TFMain::FileOpenInEditorClick()
{
    platform::FileRequest request = OpenQzsDialog(QStringLiteral("Open Quorvane Source File in Editor"), Globals().MyFilesFolder);
    // Only the filters are narrowed to source files; the folder from OpenQzsDialog stays.
    request.filters = QStringList{QStringLiteral("Source files (*.qzu;*.qzs)")};
    request.selectedFilter = request.filters.constFirst();
    const std::optional<QString> chosen = platform::prompt().file(request);
    if (!chosen || !CloseDeck())
        return;
    TDeckSession& deck = Deck();
    // OpenForEditing is set before the open. It is cleared again only when the open failed; after
    // a successful open, the editor is started.
    deck.OpenForEditing = true;
    OpenDeckFile(*chosen);
    if (deck.DeckOpen)
        EditFileInQVClick();
    else
        deck.OpenForEditing = false;
}

void TFMain::DemoQuickTourClick(QAction* item)
{
    // A missing example opens nothing, so the open deck stays open.
    const QString file = DemoFile(item);
    // A missing example makes the file empty, and no close is asked for.
    if (!file.isEmpty() && !CloseDeck())
        return;
    // The Quick Tour message is shown even when its file is missing. The Spanish message is shown
    // only when its file is there.
    if (item == DemoQuickTour) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("The opening screen of the Quick Tour plays a brief ") + QStringLiteral("\"fanfare\"")
                + QStringLiteral(" .wav audio file. Please adjust your computer's sound level so that no "
                                 "one is startled when this occurs"));
    } else if (item == DemoSpanishVocabulary && !file.isEmpty()) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("The opening screen of the Spanish Vocabulary example plays a MIDI arrangement of "
                           "seventeenth century Spanish music. Please adjust your computer's sound level so "
                           "that no one is startled when this occurs"));
    }
    if (!file.isEmpty())
        OpenDeckFile(file);
}

QString TFMain::DemoFile(const QAction* item) const
{
    const struct {
        const QAction* item;
        const char* file;
    } demos[] = {
        {DemoQuickTour, "EXAMPLES/QUICK TOUR.QZZ"},
        {DemoMultiplicationTable, "EXAMPLES/MULTIPLY.QZZ"},
        {DemoStateCapitals, "EXAMPLES/CAPITALS.QZZ"},
        {DemoSpanishVocabulary, "EXAMPLES/SPANISH.QZZ"},
        {DemoStateTest, "EXAMPLES/CAPITALS.QZT"},
        {UnicodeDemo1, "EXAMPLES/UNICODE.QZZ"},
    };
    for (const auto& demo : demos) {
        if (demo.item == item)
            return winpath::resolveExisting(winpath::join(Globals().SharedFolder, QString::fromLatin1(demo.file)));
    }
    return {};
}

void TFMain::ReenableAllDisabledWarningDialogs1Click()
{
    // The whole flag string is replaced at once, rather than one flag at a time.
    ProgramSettings().WarningDlgEnable = QStringLiteral("1111111111");
}

// Asks the close command to end the session. Returns true when no session is left afterwards,
// including when none was open to begin with.
bool TFMain::CloseDeck()
{
    if (m_sessionOpen)
        FileExitQAClick();
    return !m_sessionOpen;
}

// NewlyOpened is set before InitQZSFile reads the session record.
void TFMain::OpenDeckFile(const QString& path)
{
    Deck().SourceFile = path;
    Deck().NewlyOpened = true;
    InitQZSFile();
}
