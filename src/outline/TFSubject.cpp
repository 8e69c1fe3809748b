/*
 * Shows the subject outline as a modal tree in which learners add, rename, remove, open and edit
 * decks and view deck statistics. FormShow places the window from the settings file and calls
 * LoadOutline, which reads and prunes the outline file and builds one item per entry. Each item
 * keeps the stored text and its icon kind under two data roles, while its shown text may carry the
 * deck's decoration. The buttons and pop-up menus change only the tree. Every close runs through
 * done, which saves the text collected from the data roles, unless loading cleared m_saveAllowed,
 * and then stores the window's place. Opening a deck first ends the main window's open session,
 * then opens the file through the main window and closes the dialog.
 */
#include "outline/TFSubject.h"

#include "deck/DeckSession.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/ProductInfo.h"
#include "deck/UsedFile.h"
#include "outline/TFSubjectName.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"
#include "shell/WaitCursor.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace winpath = platform::winpath;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The text as the file stores it, without decoration; CurrentOutline saves this and never the
// shown text.
constexpr int StoredTextRole = Qt::UserRole;
// The entry's TOutlineIcon, which decides whether the entry may take decks.
constexpr int IconRole = Qt::UserRole + 1;
// These also serve as the lowest size FormShow accepts from the settings file.
constexpr int MinimumWidth = 452;
constexpr int MinimumHeight = 316;

const QString PleaseClickToOpen = QStringLiteral(
    "Please click on the file you want to open to highlight it. Then click the Open File button again, or simply "
    "double-click on the file you want to open.");

void Tell(const QString& text)
{
    platform::showMessage(ApplicationTitle, text, MsgButtons::OK, MsgIcon::Information);
}

// A deck's icon: a page with a band in the kind's colour and its letter.
QIcon PageIcon(QChar letter, const QColor& colour)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap picture(16 * scale, 16 * scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.setPen(QPen(QColor(96, 96, 96), 1));
        painter.setBrush(Qt::white);
        const QPointF page[] = {{2.5, 0.5}, {10.5, 0.5}, {13.5, 3.5}, {13.5, 15.5}, {2.5, 15.5}};
        painter.drawPolygon(page, 5);
        const QRectF band(3, 7, 10, 8);
        painter.fillRect(band, colour);
        QFont font = painter.font();
        font.setPixelSize(8);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, QString(letter));
        // The painter must finish with the pixmap before the pixmap is added to the icon.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

// The window's image list, by TOutlineIcon.
const std::array<QIcon, 5>& OutlineIcons(const QStyle& style)
{
    // The array is built once, from the style passed on the first call. Its order must match the
    // TOutlineIcon values, because AddEntry indexes it by them: folder, S, Z, T, U.
    static const std::array<QIcon, 5> icons{style.standardIcon(QStyle::SP_DirIcon), PageIcon(u'S', QColor(38, 96, 176)),
        PageIcon(u'Z', QColor(40, 128, 64)), PageIcon(u'T', QColor(176, 48, 40)), PageIcon(u'U', QColor(112, 64, 160))};
    return icons;
}

bool IsTestPath(const QString& path)
{
    // A test has no statistics, so PopupMenuAt disables that command for such files.
    return winpath::extension(path).compare(u".qzt", Qt::CaseInsensitive) == 0;
}

// Entries sort by their shown text.
class TOutlineItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree's sorting uses this, so decks sort by their path including the decoration.
    bool operator<(const QTreeWidgetItem& other) const override { return OutlineTextLess(text(0), other.text(0)); }
};

// The tree, whose pop-up menu also comes from the keyboard: then it is the
// current entry's menu, shown beside that entry.
class TOutlineTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Set by TFSubject. It returns the menu for a point in viewport coordinates, or null to show
    // none.
    std::function<QMenu*(const QPoint&)> MenuAt;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QPoint point = event->pos();
        // A menu opened from the keyboard carries no useful position, so the current entry's
        // centre is used instead, and the menu appears beside that entry.
        if (event->reason() == QContextMenuEvent::Keyboard && currentItem())
            point = visualItemRect(currentItem()).center();
        if (QMenu* menu = MenuAt ? MenuAt(point) : nullptr)
            menu->popup(viewport()->mapToGlobal(point));
    }
};

void Collect(const QTreeWidgetItem* item, TOutline& into)
{
    // The children are collected into the entry before it is moved into place, so the saved order
    // is the tree's order at the time of the save.
    TOutlineEntry entry{TFSubject::PathOf(item), {}};
    for (int i = 0; i < item->childCount(); ++i)
        Collect(item->child(i), entry.Children);
    into.push_back(std::move(entry));
}

void InTreeOrder(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& items)
{
    // Collects each item before its children, which is the same order the file uses and the order
    // RecentEntryIndex scans.
    items.append(item);
    for (int i = 0; i < item->childCount(); ++i)
        InTreeOrder(item->child(i), items);
}

} // namespace

TFSubject::TFSubject(TFMain* mainWindow)
    : QDialog(mainWindow)
    , TreeView1(new TOutlineTree(this))
    , CBExpandAll(new QCheckBox(QStringLiteral("Expand all nodes on startup "), this))
    , BBAddSubject(new QPushButton(QStringLiteral("&Add Subject"), this))
    , BBAddExistingFile(new QPushButton(QStringLiteral("Add Existing &File"), this))
    , BBCreateNewFile(new QPushButton(QStringLiteral("Create &New Study File"), this))
    , BBOpenFile(new QPushButton(QStringLiteral("&Open Selected File"), this))
    , BBOpenInEditor(new QPushButton(QStringLiteral("&Edit Selected File"), this))
    , BBDelete(new QPushButton(QStringLiteral("&Delete from Outline"), this))
    , BBStatistics(new QPushButton(QStringLiteral("&Statistics for Selected File"), this))
    , PopupMenu1(new QMenu(this))
    , PopupMenu2(new QMenu(this))
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("FSubject"));
    setModal(true);
    setMinimumSize(MinimumWidth, MinimumHeight);

    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // A long entry scrolls sideways rather than being cut short.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    TreeView1->setIndentation(35);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSortingEnabled(true);
    TreeView1->sortByColumn(0, Qt::AscendingOrder);
    // The cast holds because TreeView1 is constructed as a TOutlineTree in the initialiser list.
    static_cast<TOutlineTree*>(TreeView1)->MenuAt = [this](const QPoint& point) { return PopupMenuAt(point); };
    // A double click, or Enter, opens the entry.
    connect(TreeView1, &QTreeWidget::itemActivated, this, &TFSubject::TreeView1DblClick);
    // Recomputes which commands are enabled whenever the current entry changes.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, &TFSubject::UpdateCommands);

    // One row per button gives its object name, its click handler and its tool tip.
    const struct {
        QPushButton* button;
        const char* name;
        void (TFSubject::*handler)();
        const char* hint;
    } buttons[] = {
        {BBAddSubject, "BBAddSubject", &TFSubject::BBAddSubjectClick, "Add a new subject below the selected subject"},
        {BBAddExistingFile, "BBAddExistingFile", &TFSubject::BBAddExistingFileClick,
            "Add a study file from disk to the selected subject"},
        {BBCreateNewFile, "BBCreateNewFile", &TFSubject::BBCreateNewFileClick,
            "Create a new study file under the selected subject and open it in the editor"},
        {BBOpenFile, "BBOpenFile", &TFSubject::TreeView1DblClick, "Open the selected study file (or double-click it)"},
        {BBOpenInEditor, "BBOpenInEditor", &TFSubject::BBOpenInEditorClick, "Open the selected source file in the editor"},
        {BBDelete, "BBDelete", &TFSubject::BBDeleteClick,
            "Remove the selected entry from the outline; the file itself stays on disk"},
        {BBStatistics, "BBStatistics", &TFSubject::Statistics1Click, "Show the statistics of the selected study file"},
    };
    for (const auto& b : buttons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setToolTip(QString::fromLatin1(b.hint));
        // Enter belongs to the tree, where it opens the entry.
        b.button->setAutoDefault(false);
        // BBOpenFile shares the tree's double-click handler, so the button and a double click
        // behave alike.
        connect(b.button, &QPushButton::clicked, this, b.handler);
    }
    CBExpandAll->setObjectName(QStringLiteral("CBExpandAll"));
    CBExpandAll->setToolTip(QStringLiteral("Show every subject opened out when the outline opens"));
    TreeView1->setToolTip(QStringLiteral("Your subjects and study files; right-click an entry for its commands"));

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // PopupMenu1 is for entries naming an existing deck file; PopupMenu2 is for subjects and for
    // decks whose file is missing.
    OpenSelectedFile1 = PopupMenu1->addAction(QStringLiteral("Open Selected File"), this, &TFSubject::TreeView1DblClick);
    OpenSelectedFileInEditor1
        = PopupMenu1->addAction(QStringLiteral("Open Selected File In Editor"), this, &TFSubject::BBOpenInEditorClick);
    DeleteFromOutline1 = PopupMenu1->addAction(QStringLiteral("Delete From Outline"), this, &TFSubject::BBDeleteClick);
    StatisticsForSelectedFile1
        = PopupMenu1->addAction(QStringLiteral("Statistics For Selected File..."), this, &TFSubject::Statistics1Click);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    AddSubject1 = PopupMenu2->addAction(QStringLiteral("Add Subject..."), this, &TFSubject::BBAddSubjectClick);
    CreateNewStudyFile1
        = PopupMenu2->addAction(QStringLiteral("Create New Study File..."), this, &TFSubject::BBCreateNewFileClick);
    AddExistingFile1 = PopupMenu2->addAction(QStringLiteral("Add Existing File..."), this, &TFSubject::BBAddExistingFileClick);
    RenameSubject1 = PopupMenu2->addAction(QStringLiteral("Rename Subject..."), this, &TFSubject::RenameSubject1Click);
    DeleteFromOutline2 = PopupMenu2->addAction(QStringLiteral("Delete From Outline"), this, &TFSubject::BBDeleteClick);

    // Two columns of buttons of equal width below the tree.
    auto* grid = new QGridLayout;
    grid->addWidget(BBAddSubject, 0, 0);
    grid->addWidget(BBAddExistingFile, 1, 0);
    grid->addWidget(BBCreateNewFile, 2, 0);
    grid->addWidget(CBExpandAll, 3, 0);
    grid->addWidget(BBOpenFile, 0, 1);
    grid->addWidget(BBOpenInEditor, 1, 1);
    grid->addWidget(BBDelete, 2, 1);
    grid->addWidget(BBStatistics, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(grid);

    setTabOrder(TreeView1, BBAddSubject);
    setTabOrder(BBAddSubject, BBAddExistingFile);
    setTabOrder(BBAddExistingFile, BBCreateNewFile);
    setTabOrder(BBCreateNewFile, CBExpandAll);
    setTabOrder(CBExpandAll, BBOpenFile);
    setTabOrder(BBOpenFile, BBOpenInEditor);
    setTabOrder(BBOpenInEditor, BBDelete);
    setTabOrder(BBDelete, BBStatistics);
    ShowToolTipsWhileTipsEnabled(*this);
}

void TFSubject::FormShow()
{
    // The settings are read before the outline loads, and the recent entry is selected only after
    // sorting and expanding, so that it can be scrolled into view.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const TSubjectPlace place
        = ReadSubjectPlace(int(QGuiApplication::screens().size()), screen ? screen->virtualGeometry().size() : QSize(1920, 1080));
    move(place.Left, place.Top);
    // For example, a stored width of 300 is raised to 452.
    resize(std::max(place.Width, MinimumWidth), std::max(place.Height, MinimumHeight));
    // Only the exact value 1 ticks the box.
    CBExpandAll->setChecked(place.ExpandAll == 1);
    if (m_main)
        setFont(m_main->font());

    LoadOutline();
    TreeView1->sortItems(0, Qt::AscendingOrder);
    if (CBExpandAll->isChecked())
        TreeView1->expandAll();
    else if (QTreeWidgetItem* first = TreeView1->topLevelItem(0))
        first->setExpanded(true);
    SelectRecentEntry();
    TreeView1->setFocus();
    UpdateCommands();
}

// Reads the outline, reports how it was found, prunes missing decks and builds the tree. The
// decisions made here about whether the outline may be saved hold until the dialog closes.
void TFSubject::LoadOutline()
{
    const QString path = OutlineFilePath();
    TOutlineFile file = ReadOutlineFile(path);
    switch (file.State) {
    case TOutlineFileState::Missing:
        Tell(QStringLiteral("The first time the Subject Outline is called, it looks in both the C:\\Program Files directory "
                            "structure as well as the C:\\Documents and Settings...\\My Quorvane Files directory structure to "
                            "see if an earlier Subject Outline data file exists. This can take as much as a few minutes. This "
                            "only occurs ONCE though, so be patient :-). The search will begin as soon as you 'OK' this "
                            "message."));
        {
            // Here an earlier outline can only have come with the shared files.
            const WaitCursor wait;
            // The value is emptied before FindNewestFile runs.
            Globals().NewestFileFound.clear();
            const QString found = FindNewestFile(Globals().SharedFolder, OutlineFileName);
            if (!found.isEmpty())
                file = ReadOutlineFile(found);
        }
        break;
    case TOutlineFileState::Unreadable:
        // Saving is turned off so that the unreadable file is not replaced by this empty outline.
        m_saveAllowed = false;
        platform::showMessage(QStringLiteral("Subject Outline Not Read"),
            path
                + QStringLiteral(" could not be read. The outline starts afresh for this showing; it will not be saved, so "
                                 "the file stays as it is."),
            MsgButtons::OK, MsgIcon::Warning);
        break;
    case TOutlineFileState::Misplaced: {
        QFile original(path);
        const QString copy = path + QStringLiteral(".damaged");
        // Saving stays allowed only when the original bytes were first kept beside the file as a
        // ".damaged" copy.
        const bool kept = original.open(QIODevice::ReadOnly) && platform::saveFileAtomically(copy, original.readAll());
        platform::showMessage(QStringLiteral("Subject Outline Damaged"),
            path + QStringLiteral(" is damaged: line ") + QString::number(file.MisplacedLine)
                + QStringLiteral(" is indented more than one level below the entry before it. It is shown below that entry.")
                + (kept ? QStringLiteral(" The file as it was is kept as ") + copy + u'.'
                        : QStringLiteral(" A copy of the file as it was could not be kept; the outline will not be saved.")),
            MsgButtons::OK, MsgIcon::Warning);
        m_saveAllowed = kept;
        break;
    }
    case TOutlineFileState::Read: break;
    }

    PruneOutline(file.Entries);
    // An empty or fully pruned outline still gets a root subject, so m_root and the window title
    // always exist.
    if (file.Entries.empty())
        file.Entries.push_back({NewOutlineRoot, {}});
    // The root's text becomes the title, which the messages and the delete guard compare against.
    setWindowTitle(file.Entries.front().Text);
    TreeView1->clear();
    // One sort once every entry is in, not one per entry.
    TreeView1->setSortingEnabled(false);
    AddEntries(nullptr, file.Entries);
    // Taken before sorting is switched back on, so it is the first entry of the file.
    m_root = TreeView1->topLevelItem(0);
    TreeView1->setSortingEnabled(true);
}

void TFSubject::AddEntries(QTreeWidgetItem* parent, const TOutline& entries)
{
    // Each entry's item is created before its children, which then go below it.
    for (const TOutlineEntry& entry : entries)
        AddEntries(AddEntry(parent, entry.Text), entry.Children);
}

QTreeWidgetItem* TFSubject::AddEntry(QTreeWidgetItem* parent, const QString& text)
{
    const QString file = ExistingDeckFile(text);
    // A path that differs from the disk only in case is stored as the disk spells it, so the next
    // save writes that spelling.
    const QString path = AsSpelledOnDisk(text, file);
    const int icon = OutlineIconOf(path, !file.isEmpty());
    QTreeWidgetItem* item = parent ? new TOutlineItem(parent) : new TOutlineItem(TreeView1);
    item->setData(0, StoredTextRole, path);
    item->setData(0, IconRole, icon);
    // Only an existing file gets decoration after its path.
    item->setText(0, file.isEmpty() ? path : path + DeckDecoration(file, icon));
    item->setIcon(0, OutlineIcons(*style())[size_t(icon)]);
    return item;
}

QString TFSubject::PathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, StoredTextRole).toString() : QString();
}

int TFSubject::IconOf(const QTreeWidgetItem* item)
{
    // A null item counts as a subject.
    return item ? item->data(0, IconRole).toInt() : oiSubject;
}

QTreeWidgetItem* TFSubject::SelectedEntry() const
{
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    // The selection mode allows at most one item, so this is either the one selected item or null.
    return selected.isEmpty() ? nullptr : selected.front();
}

TOutline TFSubject::CurrentOutline() const
{
    TOutline outline;
    // Reads the tree as it stands now, including every unsaved change.
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        Collect(TreeView1->topLevelItem(i), outline);
    return outline;
}

void TFSubject::SelectRecentEntry()
{
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        InTreeOrder(TreeView1->topLevelItem(i), items);
    if (items.isEmpty())
        return;
    QStringList texts;
    texts.reserve(items.size());
    // The shown texts are matched, and these include decorations; RecentEntryIndex matches them
    // with contains.
    for (const QTreeWidgetItem* item : std::as_const(items))
        texts.append(item->text(0));
    LoadUsedFiles();
    const int recent = RecentEntryIndex(texts, Globals().UsedFiles[0]);
    // With no match, the first item in tree order, the root, is chosen.
    QTreeWidgetItem* chosen = items[recent >= 0 ? recent : 0];
    TreeView1->setCurrentItem(chosen);
    TreeView1->scrollToItem(chosen);
}

void TFSubject::SortAndExpandAll()
{
    // Runs after each addition, so the new entry lands in its sorted place and is visible.
    TreeView1->sortItems(0, Qt::AscendingOrder);
    TreeView1->expandAll();
}

void TFSubject::UpdateCommands()
{
    // The new-deck commands are enabled only when the main window reports that it has built
    // FileNew.
    const bool newDeckBuilt = m_main && m_main->ItemBuilt(m_main->FileNew);
    BBCreateNewFile->setEnabled(newDeckBuilt);
    CreateNewStudyFile1->setEnabled(newDeckBuilt);
}

bool TFSubject::SaveChanges()
{
    if (!m_saveAllowed)
        return false;
    const QByteArray bytes = OutlineBytes(CurrentOutline());
    const QString path = OutlineFilePath();
    // Retries for as long as the user asks. Cancel leaves the file as it was and returns false.
    while (!platform::saveFileAtomically(path, bytes)) {
        if (platform::showMessage(QStringLiteral("Subject Outline Not Saved"),
                path
                    + QStringLiteral(" could not be written. Retry to try again, or Cancel to leave the file as it was "
                                     "before this showing."),
                MsgButtons::RetryCancel, MsgIcon::Warning)
            != MsgAnswer::Retry)
            return false;
    }
    return true;
}

void TFSubject::FormCloseQuery()
{
    SaveChanges();
    // The window's place is written even when the outline was not saved.
    WriteSubjectPlace({x(), y(), width(), height(), CBExpandAll->isChecked() ? 1 : 0});
}

void TFSubject::done(int result)
{
    // Accept, reject and Escape all end in done, so every way of closing saves the outline and the
    // window's place.
    FormCloseQuery();
    QDialog::done(result);
}

void TFSubject::NotSelectedError()
{
    Tell(QStringLiteral("This operation requires that an entry in the outline be selected (highlighted)."));
}

std::optional<QString> TFSubject::AskSubjectName()
{
    const platform::DialogResult answer = platform::prompt().dialog({SubjectNameDialog, {}});
    const QString name = answer.values.value(QStringLiteral("SubjectName")).toString();
    // A cancelled dialog or an empty name adds nothing. Tabs and line breaks in the name become
    // blanks.
    if (answer.code != mrOk || name.isEmpty())
        return std::nullopt;
    return StorableSubjectName(name);
}

void TFSubject::BBAddSubjectClick()
{
    QTreeWidgetItem* item = SelectedEntry();
    if (!item) {
        NotSelectedError();
        return;
    }
    // An entry whose deck file is missing counts as a subject here, so subjects may be added below
    // it.
    if (!ExistingDeckFile(PathOf(item)).isEmpty()) {
        Tell(QStringLiteral("Subjects can only be added below other subjects  or below ") + windowTitle()
            + QStringLiteral(" - not below study files."));
    } else if (const std::optional<QString> name = AskSubjectName()) {
        AddEntry(item, *name);
    }
    // Runs even when nothing was added.
    SortAndExpandAll();
}

bool TFSubject::SelectedTakesDecks()
{
    const QTreeWidgetItem* item = SelectedEntry();
    if (!item) {
        NotSelectedError();
        return false;
    }
    // The root refuses decks. A missing deck's entry carries the subject icon, so it passes this
    // check.
    if (IconOf(item) == oiSubject && item != m_root)
        return true;
    Tell(QStringLiteral("Study files must be added to a subject below ") + windowTitle() + QStringLiteral(". Not to ")
        + windowTitle() + QStringLiteral(" itself or to another file."));
    return false;
}

void TFSubject::BBAddExistingFileClick()
{
    if (!SelectedTakesDecks() || !m_main)
        return;
    QTreeWidgetItem* subject = SelectedEntry();
    const QString examples = winpath::resolveExisting(winpath::join(Globals().SharedFolder, u"Examples"));
    // The dialog starts in the shared Examples folder when that exists, and in the user's files
    // folder otherwise.
    const std::optional<QString> chosen = platform::prompt().file(
        m_main->OpenQzsDialog(QStringLiteral("Add Study File"), examples.isEmpty() ? Globals().MyFilesFolder : examples));
    if (!chosen)
        return;
    AddEntry(subject, *chosen);
    SortAndExpandAll();
}

void TFSubject::BBCreateNewFileClick()
{
    if (!SelectedTakesDecks() || !m_main)
        return;
    QTreeWidgetItem* subject = SelectedEntry();
    // The reference sees the session as FileNew leaves it, so comparing it with the file open
    // before the command tells whether a new deck was made.
    const TDeckSession& deck = Deck();
    const QString before = deck.DeckOpen ? deck.SourceFile : QString();
    m_main->FileNew->trigger();
    // Only a deck the command made joins the subject, not one left open when it was cancelled.
    if (!deck.DeckOpen || deck.SourceFile == before)
        return;
    AddEntry(subject, deck.SourceFile);
    // Accepting closes the dialog through done, which saves the outline with the new entry
    // included.
    accept();
}

bool TFSubject::CloseOpenDeck()
{
    // Ending the session may be refused, for example when the user cancels it; the result reports
    // whether the session is closed now.
    if (m_main->SessionOpen())
        m_main->FileExitQAClick();
    return !m_main->SessionOpen();
}

std::optional<QString> TFSubject::SelectedDeck(const QString& pleaseClick, const std::function<bool(const QString&)>& check)
{
    QTreeWidgetItem* item = SelectedEntry();
    // Nothing is selected, or there is no main window: the call returns without a message.
    if (!item || !m_main)
        return std::nullopt;
    const QString path = PathOf(item);
    if (!IsDeckPathText(path)) {
        Tell(pleaseClick);
        return std::nullopt;
    }
    // The caller's check runs before the file's existence is tested.
    if (check && !check(path))
        return std::nullopt;
    const QString file = ExistingDeckFile(path);
    if (!file.isEmpty())
        return file;
    if (platform::showMessage(QStringLiteral("Remove Missing File?"),
            QStringLiteral("The file ") + path + QStringLiteral(" no longer exists.")
                + QStringLiteral(" Do you want to delete it from this Outline?"),
            MsgButtons::YesNo, MsgIcon::Question)
        == MsgAnswer::Yes)
        delete item;
    return std::nullopt;
}

void TFSubject::OpenDeck(const QString& file, bool forEditing)
{
    if (!CloseOpenDeck())
        return;
    TDeckSession& deck = Deck();
    // These fields are set before InitQZSFile, which opens the file named in the session.
    deck.SourceFile = file;
    deck.NewlyOpened = true;
    deck.OpenForEditing = forEditing;
    m_main->InitQZSFile();
    if (forEditing && deck.DeckOpen)
        m_main->EditFileInQVClick();
    else
        deck.OpenForEditing = false;
    accept();
}

void TFSubject::TreeView1DblClick()
{
    if (const std::optional<QString> file = SelectedDeck(PleaseClickToOpen))
        OpenDeck(*file, false);
}

void TFSubject::BBOpenInEditorClick()
{
    const auto source = [](const QString& path) {
        const QString lower = path.toLower();
        // Lower-casing the path makes the test ignore case.
        if (lower.contains(u".qzs") || lower.contains(u".qzu"))
            return true;
        Tell(QStringLiteral("Only source files - i.e. those with .qzs or .qzu extensions - can be directly edited."));
        return false;
    };
    if (const std::optional<QString> file = SelectedDeck(PleaseClickToOpen, source))
        OpenDeck(*file, true);
}

void TFSubject::BBDeleteClick()
{
    QTreeWidgetItem* item = SelectedEntry();
    if (!item) {
        NotSelectedError();
        return;
    }
    // The root is protected, as is any entry whose stored text equals the title.
    if (item == m_root || PathOf(item) == windowTitle()) {
        Tell(QStringLiteral("Cannot delete ") + windowTitle());
        return;
    }
    // A leaf is removed at once. An entry with children is removed only after the user answers
    // Yes.
    if (item->childCount() > 0
        && platform::showMessage(QStringLiteral("Delete All Items in this Subject?"),
               QStringLiteral("Do you want to delete ") + item->text(0)
                   + QStringLiteral(" AND all the subitems that it contains from this Outline View?"),
               MsgButtons::YesNo, MsgIcon::Question)
            != MsgAnswer::Yes)
        return;
    delete item;
}

void TFSubject::RenameSubject1Click()
{
    QTreeWidgetItem* item = SelectedEntry();
    if (!item) {
        NotSelectedError();
        return;
    }
    const std::optional<QString> name = AskSubjectName();
    if (!name)
        return;
    // Renaming turns any entry, a deck included, into a subject with the subject icon and no
    // decoration.
    item->setData(0, StoredTextRole, *name);
    item->setData(0, IconRole, int(oiSubject));
    item->setIcon(0, OutlineIcons(*style())[oiSubject]);
    item->setText(0, *name);
}

void TFSubject::Statistics1Click()
{
    const std::optional<QString> file = SelectedDeck(QStringLiteral(
        "Please click on the file you want to see statistics for to highlight it - then click the Statistics button again."));
    // The open deck is ended first; when the user refuses, no statistics are shown.
    if (file && CloseOpenDeck())
        ShowDeckStatistics(*file);
}

QMenu* TFSubject::PopupMenuAt(const QPoint& point)
{
    QTreeWidgetItem* item = TreeView1->itemAt(point);
    // Making the clicked item current makes the menu commands, which act on the selection, apply
    // to it.
    if (item)
        TreeView1->setCurrentItem(item);
    UpdateCommands();
    if (item && !ExistingDeckFile(PathOf(item)).isEmpty()) {
        // The statistics command is disabled for tests and enabled again for any other deck.
        StatisticsForSelectedFile1->setEnabled(!IsTestPath(PathOf(item)));
        return PopupMenu1;
    }
    return PopupMenu2;
}

void RegisterSubjectDialogs(platform::QtPrompt& prompt, TFMain* mainWindow)
{
    prompt.registerDialog(QStringLiteral("TFSubject"), [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        // The window lives only for this call. FormShow must run before the dialog is shown,
        // because it loads the tree and places the window.
        TFSubject window(mainWindow);
        window.FormShow();
        const int result = platform::ExecDialog(window, parent, platform::DialogPlace::AsIs);
        // Only an accepted dialog reports mrOk; closing it any other way reports mrCancel.
        return platform::DialogResult{result == QDialog::Accepted ? mrOk : mrCancel, {}};
    });
    RegisterSubjectNameDialog(prompt);
}
