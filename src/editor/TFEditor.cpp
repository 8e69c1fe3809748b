/*
 * Builds and runs the pair editor's window. The constructor assembles the format toolbar, the six
 * stacked pages with their tab bar below, the side panel, both pop-up menus, every signal
 * connection, the spelling set-up and one tab chain across all pages. Showing and hiding go
 * through ShowEditor, HideEditor, Redisplay and ShowPairMovedTo, which run FormShow and FormHide
 * in the orders they need. The state shared with the rest of the program lives in EditorState()
 * and Deck(). Closing is routed through the Close button unless EditorClosing marks a close the
 * program asked for.
 */
#include "editor/TFEditor.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/ProgramSettings.h"
#include "editor/AnswerPage.h"
#include "editor/BoxRows.h"
#include "editor/EditorDecisions.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/FilesPage.h"
#include "editor/FormatToolBar.h"
#include "editor/GlossaryPanel.h"
#include "editor/HintsPage.h"
#include "editor/QuestionPage.h"
#include "editor/QuickDeckPage.h"
#include "editor/TFFind.h"
#include "editor/TableViewGrid.h"
#include "editor/TableViewPage.h"
#include "richview/RichEdit.h"
#include "shell/FlooredLayout.h"
#include "shell/HelpWindow.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The context BBHelpClick passes to ShowHelpContext.
constexpr int EditorHelpContext = 10;
}

TFEditor::TFEditor(TFMain* main)
    : QWidget(main, Qt::Window)
    , m_main(main)
{
    setObjectName(QStringLiteral("FEditor"));
    setWindowTitle(QStringLiteral("Quorvane Q&A Editor"));
    TEditorState& state = EditorState();
    // FormResize returns at once while EditorResizeBlocked is set, so resize events during
    // construction do not lay out rows of pages still being built.
    state.PlainSourceWarningDue = true;
    state.EditorResizeBlocked = true;
    BuildWindow();
    BuildMenus();
    ConnectHandlers();
    SetUpSpelling();
    SetTabOrder();
    // Runs last, so every control made by the steps above is included; m_toolTips keeps each
    // child's tooltip text as it was built.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->toolTip().isEmpty())
            m_toolTips.insert(child, child->toolTip());
    }
}

TFEditor::~TFEditor() = default;

void TFEditor::BuildWindow()
{
    // The floor is the minimum from EditorWidths for this screen's resolution, the same minimum
    // FormResize enforces.
    auto* window = new FlooredLayout(this, EditorWidths(screen()->logicalDotsPerInch()).Minimum);
    window->setContentsMargins(6, 4, 6, 6);
    window->setSpacing(4);
    ToolBar1 = new FormatToolBar(this, [this] { return EditedBox(); });
    window->addWidget(ToolBar1);

    auto* body = new QHBoxLayout;
    window->addLayout(body, 1);
    Notebook = new QStackedWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Question = new QuestionPage(Notebook);
    Answer = new AnswerPage(Notebook);
    Files = new FilesPage(Notebook);
    Hints = new HintsPage(Notebook);
    TableView = new TableViewPage(Notebook);
    QuickDeck = new QuickDeckPage(Notebook);
    // The pages are added in TEditorPage order, and the tab captions below follow the same order.
    // SetPageIndex gives one index to both, so a page added out of order would show under the
    // wrong tab.
    for (QWidget* page : std::initializer_list<QWidget*>{Question, Answer, Files, Hints, TableView, QuickDeck})
        Notebook->addWidget(page);
    body->addWidget(Notebook, 1);
    TPanel1 = new EditorPanel(this);
    body->addWidget(TPanel1);

    // The tab set under the pages lists the pages in their order.
    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->setExpanding(false);
    TabSet->setUsesScrollButtons(true);
    for (const char* caption :
        {"&Question Text", "&Answer Text", "Associated &Files", "Hints/&Comments", "Ta&ble View", "Q&uickDeck"})
        TabSet->addTab(QString::fromUtf8(caption));
    window->addWidget(TabSet);

    // Work that other parts of the editor bring: until then their controls stay disabled.
    const std::initializer_list<QWidget*> notBuilt{TPanel1->BBFind, TPanel1->BBSpellPair};
    // SetControlEnabled keeps every control in this set disabled, even when a caller asks for it
    // to be enabled.
    m_notBuilt = QSet<const QWidget*>(notBuilt.begin(), notBuilt.end());
    for (const QWidget* control : std::as_const(m_notBuilt))
        const_cast<QWidget*>(control)->setEnabled(false);
}

void TFEditor::BuildMenus()
{
    // Plain sources get the plain editing menu; rich ones the menu with the formatting commands.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Undo"), this, &TFEditor::Undo1Click);
    PopupMenu1->addAction(QStringLiteral("Cut"), this, &TFEditor::Cut1Click);
    PopupMenu1->addAction(QStringLiteral("Copy"), this, &TFEditor::Copy1Click);
    PopupMenu1->addAction(QStringLiteral("Paste"), this, &TFEditor::Paste1Click);
    PopupMenu1->addAction(QStringLiteral("Delete"), this, &TFEditor::Delete1Click);
    // The thesaurus comes with the spell checker.
    PopupMenu1->addAction(QStringLiteral("Thesaurus"))->setEnabled(false);

    RVAPopupMenu1 = new QMenu(this);
    RVAPopupMenu1->setObjectName(QStringLiteral("RVAPopupMenu1"));
    RVAPopupMenu1->addAction(QStringLiteral("&Undo"), this, &TFEditor::Undo1Click);
    RVAPopupMenu1->addSeparator();
    RVAPopupMenu1->addAction(QStringLiteral("Cu&t"), this, &TFEditor::Cut1Click);
    RVAPopupMenu1->addAction(QStringLiteral("&Copy"), this, &TFEditor::Copy1Click);
    RVAPopupMenu1->addAction(QStringLiteral("&Paste"), this, &TFEditor::Paste1Click);
    RVAPopupMenu1->addAction(QStringLiteral("Paste &Special..."), this, &TFEditor::PasteSpecial1Click);
    RVAPopupMenu1->addAction(QStringLiteral("&Delete"), this, &TFEditor::Delete1Click);
    RVAPopupMenu1->addSeparator();
    // The toolbar's own actions are added, not copies, so each menu item shares the toolbar
    // action's enabled and checked state. Toolbar separators become menu separators.
    for (QAction* action : ToolBar1->actions()) {
        if (action->isSeparator())
            RVAPopupMenu1->addSeparator();
        else
            RVAPopupMenu1->addAction(action);
    }
    RVAPopupMenu1->addSeparator();
    RVAPopupMenu1->addAction(QStringLiteral("Thesaurus"))->setEnabled(false);
}

void TFEditor::ConnectHandlers()
{
    // A click on a tab runs TabSetClick. Any change of the stacked page runs NotebookPageChanged,
    // including one made by SetPageIndex.
    connect(TabSet, &QTabBar::currentChanged, this, &TFEditor::TabSetClick);
    connect(Notebook, &QStackedWidget::currentChanged, this, &TFEditor::NotebookPageChanged);

    connect(TPanel1->BBStart, &QToolButton::clicked, this, &TFEditor::BBStartClick);
    connect(TPanel1->BBDown, &QToolButton::clicked, this, &TFEditor::BBDownClick);
    connect(TPanel1->BBUp, &QToolButton::clicked, this, &TFEditor::BBUpClick);
    connect(TPanel1->BBEnd, &QToolButton::clicked, this, &TFEditor::BBEndClick);
    connect(TPanel1->BBGoToPair, &QPushButton::clicked, this, &TFEditor::BBGoToPairClick);
    connect(TPanel1->EGoToPair, &QLineEdit::returnPressed, this, &TFEditor::EGoToPairKeyDown);
    connect(TPanel1->BBClose, &QPushButton::clicked, this, &TFEditor::BBCloseClick);
    connect(TPanel1->BBSave, &QPushButton::clicked, this, &TFEditor::BBSaveClick);
    connect(TPanel1->BBAddPair, &QPushButton::clicked, this, &TFEditor::BBAddPairClick);
    connect(TPanel1->BBAddAtEnd, &QPushButton::clicked, this, &TFEditor::BBAddAtEndClick);
    connect(TPanel1->BBDeletePair, &QPushButton::clicked, this, &TFEditor::BBDeletePairClick);
    // Copy and Move share one handler and differ only by the moving flag passed to the dialog.
    connect(TPanel1->BBCopyPairTo, &QPushButton::clicked, this, [this] { BBCopyPairToClick(false); });
    connect(TPanel1->BBMovePairTo, &QPushButton::clicked, this, [this] { BBCopyPairToClick(true); });
    connect(TPanel1->BBRunPair, &QPushButton::clicked, this, &TFEditor::BBRunPairClick);
    connect(TPanel1->BBHelp, &QPushButton::clicked, this, &TFEditor::BBHelpClick);
    connect(TPanel1->CBAutoResetPage, &QCheckBox::clicked, this, &TFEditor::CBAutoResetPageClick);
    connect(TPanel1->CBOpenToQuickDeck, &QCheckBox::clicked, this, &TFEditor::CBOpenToQuickDeckClick);
    connect(TableView->CBOneLineTable, &QCheckBox::clicked, this, &TFEditor::CBOneLineTableClick);
    ConnectTableView();

    connect(Question->RBStandard, &QRadioButton::clicked, this, &TFEditor::RBStandardClick);
    connect(Question->RBMultipleChoice, &QRadioButton::clicked, this, &TFEditor::RBMultipleChoiceClick);
    connect(Question->RBFillIn, &QRadioButton::clicked, this, &TFEditor::RBFillInClick);
    connect(Question->RBTrueFalse, &QRadioButton::clicked, this, [this] { RBTrueFalseClick(false); });
    connect(Question->RBYesNo, &QRadioButton::clicked, this, [this] { RBTrueFalseClick(true); });
    for (QCheckBox* check : Question->CBMC)
        connect(check, &QCheckBox::clicked, this, &TFEditor::CBMC1Click);
    connect(Answer->CBConjugate, &QCheckBox::clicked, this, &TFEditor::CBConjugateClick);

    // Change tracking of every box, the category, the file names and the answer-code buttons.
    for (richview::RichEdit* box : RichBoxes()) {
        // Each box's user changes run IsDirtyClick with that box. The box also gets the window's
        // event filter and a custom menu in place of its default one.
        connect(box, &richview::RichEdit::changedByUser, this, [this, box] { IsDirtyClick(box); });
        box->installEventFilter(this);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& at) {
            // The focus moves first, so EditedBox and the menu commands, which act on the focused
            // control, target the box clicked.
            box->setFocus(Qt::MouseFocusReason);
            const QPoint global = box->viewport()->mapToGlobal(at);
            // A hidden toolbar means the plain menu. Otherwise the spelling menu is used when
            // RVAPopupMenu1Popup filled it for the word at the click, else the rich menu. The
            // spelling menu is local and lives only while exec runs.
            if (!ToolBar1->isVisibleTo(this)) {
                PopupMenu1->exec(global);
                return;
            }
            QMenu spelling;
            (RVAPopupMenu1Popup(box, at, spelling) ? &spelling : RVAPopupMenu1)->exec(global);
        });
    }
    for (richview::RichEdit* box : RichBoxes())
        box->setPasteFilter([](const QMimeData&, rvf::Document& pasted) { return PasteFits(pasted.plainText().size()); });
    for (richview::RichEdit* box : {Question->QMemo, Answer->AMemo, QuickDeck->QQDMemo, QuickDeck->AQDMemo}) {
        // A scroll area receives its mouse events on its viewport, so the question and answer
        // boxes are filtered there as well, which lets QMemoRVMouse see clicks. These four boxes
        // are then given QMemoPaste as their paste filter.
        box->viewport()->installEventFilter(this);
        box->setPasteFilter([this](const QMimeData& data, rvf::Document& pasted) { return QMemoPaste(data, pasted); });
    }
    for (QSplitter* splitter : {Question->SplitterQ, Answer->SplitterA, QuickDeck->SplitterQD, Hints->SplitterHC})
        splitter->installEventFilter(this);
    // textEdited and activated fire only for the user's typing and picking, not for text set by
    // code, so loading a pair does not mark it edited.
    connect(TPanel1->ECategory->lineEdit(), &QLineEdit::textEdited, this, [this] { IsDirtyClick(TPanel1->ECategory); });
    connect(TPanel1->ECategory, &QComboBox::activated, this, [this] { IsDirtyClick(TPanel1->ECategory); });
    for (const TSideFileControls* side : {&Files->Question, &Files->Answer}) {
        for (QLineEdit* box : {side->MediaBox, side->GraphicBox})
            connect(box, &QLineEdit::textEdited, this, [this, box] { IsDirtyClick(box); });
    }
    // clicked is not emitted by setChecked, so setting these answer-code buttons while loading a
    // pair does not mark it edited.
    for (QRadioButton* button : {Question->RBAll, Question->RBNone, Question->RBCorrect})
        connect(button, &QRadioButton::clicked, this, [this, button] { IsDirtyClick(button); });

    // Only the question splitter passes afterSplitter true to LayOutRows; the others use the
    // default.
    connect(Question->SplitterQ, &QSplitter::splitterMoved, this, &TFEditor::SplitterQMoved);
    connect(Answer->SplitterA, &QSplitter::splitterMoved, this, &TFEditor::SplitterAMoved);
    connect(Hints->SplitterHC, &QSplitter::splitterMoved, this, &TFEditor::SplitterHCMoved);
    ConnectFileHandlers();
    ConnectGlossaryHandlers();
}

void TFEditor::SetTabOrder()
{
    // The widgets are listed in Tab order and chained in pairs at the end; for example QMemo tabs
    // to RBStandard, and RBStandard to RBAll.
    std::vector<QWidget*> order;
    const auto add = [&order](std::initializer_list<QWidget*> widgets) { order.insert(order.end(), widgets); };
    add({Question->QMemo, Question->RBStandard, Question->RBAll});
    // Each of the six choices contributes its check box followed by its text box.
    for (int k = 0; k < 6; ++k)
        add({Question->CBMC[size_t(k)], Question->EMC[size_t(k)]});
    add({Answer->AMemo, Answer->CBConjugate});
    order.insert(order.end(), Answer->EFIB.begin(), Answer->EFIB.end());
    for (const TSideFileControls* side : {&Files->Question, &Files->Answer})
        add({side->MediaBox, side->MediaBrowse, side->MediaPlay, side->GraphicBox, side->GraphicBrowse, side->GraphicDisplay,
            side->PasteGraphic, side->DeletePasted});
    add({Files->SEPGRes});
    for (const TNoteRows* notes : {&Hints->Hints, &Hints->Comments}) {
        for (int k = 0; k < 3; ++k)
            add({notes->Boxes[size_t(k)], notes->Browse[size_t(k)], notes->Play[size_t(k)]});
    }
    add({TableView->SETableFont, TableView->CBOneLineTable, TableView->BBSort, TableView->RichViewEdit1});
    add({QuickDeck->QQDMemo, QuickDeck->AQDMemo});
    // The glossary buttons come after the boxes they type into.
    for (const GlossaryPanel* panel : {Question->PGlossaryQ, Answer->PGlossaryA}) {
        order.insert(order.end(), panel->SBG.begin(), panel->SBG.end());
        add({panel->SBP, panel->SE});
    }
    add({TabSet, TPanel1->ECategory, TPanel1->BBSave, TPanel1->BBStart, TPanel1->BBDown, TPanel1->BBUp, TPanel1->BBEnd,
        TPanel1->EGoToPair, TPanel1->BBGoToPair, TPanel1->BBAddPair, TPanel1->BBAddAtEnd, TPanel1->BBDeletePair,
        TPanel1->BBCopyPairTo, TPanel1->BBMovePairTo, TPanel1->BBRunPair, TPanel1->BBFind, TPanel1->BBSpellPair, TPanel1->BBHelp,
        TPanel1->BBClose, TPanel1->CBAutoResetPage, TPanel1->CBOpenToQuickDeck});
    // A list of n widgets makes n − 1 links, each from a widget to the one after it.
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TFEditor::SetControlEnabled(QWidget* control, bool on)
{
    // For example, enabling BBFind with on true still leaves it disabled, because it is in
    // m_notBuilt.
    control->setEnabled(on && !m_notBuilt.contains(control));
}

std::vector<richview::RichEdit*> TFEditor::RichBoxes() const
{
    // The four question and answer boxes come first, then six choice boxes, six fill-in boxes,
    // three hint boxes and three comment boxes: 22 in all.
    std::vector<richview::RichEdit*> boxes{Question->QMemo, Answer->AMemo, QuickDeck->QQDMemo, QuickDeck->AQDMemo};
    boxes.insert(boxes.end(), Question->EMC.begin(), Question->EMC.end());
    boxes.insert(boxes.end(), Answer->EFIB.begin(), Answer->EFIB.end());
    boxes.insert(boxes.end(), Hints->Hints.Boxes.begin(), Hints->Hints.Boxes.end());
    boxes.insert(boxes.end(), Hints->Comments.Boxes.begin(), Hints->Comments.Boxes.end());
    return boxes;
}

QTextEdit* TFEditor::EditedBox() const
{
    // Only a box focused inside this window counts. With the focus elsewhere, such as in another
    // window, the last box recorded is returned, which may be null.
    if (auto* focused = qobject_cast<richview::RichEdit*>(QApplication::focusWidget()); focused && focused->window() == this)
        return focused;
    return m_lastBox;
}

int TFEditor::PageIndex() const
{
    return Notebook->currentIndex();
}

void TFEditor::SetPageIndex(int index)
{
    Notebook->setCurrentIndex(index);
    // The tab bar's signals are blocked so TabSetClick does not run again, while the stacked
    // page's change still runs NotebookPageChanged.
    const QSignalBlocker quiet(TabSet);
    TabSet->setCurrentIndex(index);
}

// ---- Showing and hiding ----

void TFEditor::ShowEditor()
{
    // Already on screen: the window is only brought to the front, with no FormShow, so the pair is
    // not reloaded.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // FormShow runs before show, so the window appears with the pair already loaded.
    FormShow();
    show();
    activateWindow();
    FocusShownBox();
}

void TFEditor::HideEditor()
{
    if (!isVisible())
        return;
    hide();
    FormHide();
}

void TFEditor::Redisplay()
{
    if (!isVisible()) {
        ShowEditor();
        return;
    }
    // Both handlers run while the window stays visible, which reloads the pair in place.
    FormHide();
    FormShow();
    FocusShownBox();
}

void TFEditor::ShowPairMovedTo()
{
    if (!isVisible()) {
        ShowEditor();
        return;
    }
    // Only the pair steps run here, with the wait cursor shown during the load; setOverrideCursor
    // and restoreOverrideCursor must stay paired.
    LeaveShownPair();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ShowPairState();
    QGuiApplication::restoreOverrideCursor();
}

// ---- Closing ----

void TFEditor::BBCloseClick()
{
    TEditorState& state = EditorState();
    TDeckSession& deck = Deck();
    state.EditorClosing = true;
    // A store that is refused keeps the editor on the pair with its edits; the
    // store has said why.
    if (state.PairEdited && !SavePair(0)) {
        state.EditorClosing = false;
        return;
    }
    HideEditor();
    // Read before FinishEditing, which clears OpenForEditing.
    const bool openedForEditing = deck.OpenForEditing;
    FinishEditing();
    // In Leitner mode a deck that was opened for editing is closed and initialised again from its
    // files.
    if (openedForEditing && SetUp().QAMode == qmLeitner) {
        // The session starts again from the files.
        m_main->FileExitQAClick();
        deck.NewlyOpened = true;
        m_main->InitQZSFile();
    } else {
        // Deletes may leave the editor's pair number past the end; for example EditorPairNo 12
        // with PairCount 10 gives CurrentPairNo 10.
        deck.CurrentPairNo = std::min(deck.EditorPairNo, deck.PairCount);
        if (deck.DeckOpen)
            m_main->ShowQuestionWindow();
    }
}

bool TFEditor::StoreForDeckClose()
{
    // On refusal PairEdited stays set and the editor keeps the pair. On success it is cleared, so
    // a later close does not store the pair again.
    if (!StoreEditedPair())
        return false;
    EditorState().PairEdited = false;
    return true;
}

void TFEditor::CloseWithDeck()
{
    // Setting the flag lets closeEvent go straight to HideEditor instead of clicking Close;
    // closeEvent clears it again.
    EditorState().EditorClosing = true;
    close();
    FinishEditing();
}

void TFEditor::FinishEditing()
{
    if (m_main->FFind)
        m_main->FFind->HideWindow();
    EditorState().AddingPair = false;
    m_main->EditorBusy = false;
    // A deck opened for editing is studied from now on as any other, and so
    // is every deck opened after it.
    Deck().OpenForEditing = false;
}

void TFEditor::closeEvent(QCloseEvent* event)
{
    // The title bar's close and the system menu run the Close button; a close
    // asked for by the program (EditorClosing) goes through once.
    event->ignore();
    TEditorState& state = EditorState();
    if (!state.EditorClosing) {
        // click() emits clicked, which runs BBCloseClick; a disabled button's click does nothing.
        TPanel1->BBClose->click();
        return;
    }
    state.EditorClosing = false;
    HideEditor();
}

void TFEditor::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first; FormResize then enforces the minimum and lays out
    // the rows.
    QWidget::resizeEvent(event);
    FormResize();
}

void TFEditor::FormResize()
{
    if (EditorState().EditorResizeBlocked)
        return;
    const TEditorWidths widths = EditorWidths(screen()->logicalDotsPerInch());
    // For example, with a minimum of 700×500, a window of 600×520 is resized to 700×520; a window
    // at or above the minimum on both sides is left alone.
    if (width() < widths.Minimum.width() || height() < widths.Minimum.height())
        resize(std::max(width(), widths.Minimum.width()), std::max(height(), widths.Minimum.height()));
    LayOutRows();
}

void TFEditor::SplitterQMoved()
{
    LayOutRows(true);
}

void TFEditor::SplitterAMoved()
{
    LayOutRows();
}

void TFEditor::SplitterHCMoved()
{
    LayOutRows();
}

// ---- Switches of the panel and the table view ----

void TFEditor::BBHelpClick()
{
    ShowHelpContext(EditorHelpContext);
}

void TFEditor::CBAutoResetPageClick()
{
    // The setting, its key and the box's new state go to WriteEditorSwitch.
    WriteEditorSwitch(ProgramSettings().AutoResetPage, "AutoResetPage", TPanel1->CBAutoResetPage->isChecked());
}

void TFEditor::CBOpenToQuickDeckClick()
{
    WriteEditorSwitch(ProgramSettings().OpenToQuickDeck, "OpenToQuickDeck", TPanel1->CBOpenToQuickDeck->isChecked());
}

void TFEditor::CBOneLineTableClick()
{
    WriteEditorSwitch(ProgramSettings().OneLineTable, "OneLineTable", TableView->CBOneLineTable->isChecked());
    // The table is redrawn only after the new setting has been written.
    ApplyOneLineTable();
}

// ---- The pop-up menus' editing commands ----

namespace {

// Acts only when the focused control is inside the given window. A line edit gets onLine, a text
// edit (the rich boxes included) gets onText, and any other control gets nothing.
template <typename LineCommand, typename TextCommand>
void OnActiveControl(const QWidget* window, LineCommand onLine, TextCommand onText)
{
    QWidget* active = QApplication::focusWidget();
    if (!active || active->window() != window)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(active))
        onLine(*line);
    else if (auto* text = qobject_cast<QTextEdit*>(active))
        onText(*text);
}

} // namespace

void TFEditor::Undo1Click()
{
    OnActiveControl(
        this, [](QLineEdit& box) { box.undo(); }, [](QTextEdit& box) { box.undo(); });
}

void TFEditor::Cut1Click()
{
    OnActiveControl(
        this, [](QLineEdit& box) { box.cut(); }, [](QTextEdit& box) { box.cut(); });
}

void TFEditor::Copy1Click()
{
    OnActiveControl(
        this, [](QLineEdit& box) { box.copy(); }, [](QTextEdit& box) { box.copy(); });
}

void TFEditor::Paste1Click()
{
    OnActiveControl(
        this, [](QLineEdit& box) { box.paste(); }, [](QTextEdit& box) { box.paste(); });
}

void TFEditor::Delete1Click()
{
    OnActiveControl(
        this, [](QLineEdit& box) { box.del(); }, [](QTextEdit& box) { box.textCursor().removeSelectedText(); });
}

void TFEditor::MoveToMemoClick()
{
    // Does nothing while the editor is hidden; only the question and answer pages have a box to
    // focus, so other pages are left as they are.
    if (!isVisible())
        return;
    if (PageIndex() == epQuestion)
        Question->QMemo->setFocus(Qt::ShortcutFocusReason);
    else if (PageIndex() == epAnswer)
        Answer->AMemo->setFocus(Qt::ShortcutFocusReason);
}
