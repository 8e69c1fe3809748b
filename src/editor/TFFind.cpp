/*
 * Runs the Find/Replace dialog over the deck: a search asks the deck for the next pair holding the
 * text, loads that pair into the editor through TFindEditor, then walks the editor's controls in
 * order and selects the match in each. TFindState carries the walk between clicks: the next
 * control, the control and index of the last match, whether that control holds another, the pair
 * the search began at and whether it has gone round the end of the file. Find resets that state,
 * while Find Next and Find in Next Pair keep it. Replace changes the selected match, then goes on
 * as Find Next with m_replacing set. The options live in the program settings and the INI file;
 * the checkboxes and FormHide write them, and FormShow reads them back.
 */
#include "editor/TFFind.h"

#include "platform/gui/DialogOwner.h"

#include "deck/DeckSession.h"
#include "deck/ProgramIni.h"
#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"
#include "richview/RichEdit.h"
#include "richview/SpellCheck.h"
#include "shell/HelpWindow.h"
#include "shell/ModalResult.h"
#include "shell/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The endings follow the quoted search text: ShowFindMessage puts it between Opening(), which ends
// in a quote, and one of these, which begin with one.
const QString ContinueSearch = QStringLiteral("Continue Search?");
const QString EndOfFile
    = QStringLiteral("\" was not found searching to the end of the file.  Do you wish to search the rest of the file?");
const QString BeginningOfFile
    = QStringLiteral("\" was not found searching to the beginning of the file.  Do you wish to search the rest of the file?");
const QString BeginningOfFileOnceMore
    = QStringLiteral("\" was not found searching to the beginning of the file. Do you wish to search the rest of the file?");
// The help topic that BBHelpClick opens.
constexpr int HelpContext = 66;

} // namespace

// A setting counts as on only when it is exactly 1, so any other stored value reads as off.
// Include .RTF files has no part in these options.
TFindOptions FindOptionsFromSettings()
{
    const TProgramSettings& settings = ProgramSettings();
    return {settings.MatchCase == 1, settings.WholeWords == 1, settings.IncludeCategories == 1};
}

QPoint FindWindowPlace(int left, int top, int monitors, QSize desktop)
{
    // Only with one monitor are negative coordinates raised to 0; with several screens a negative
    // place may lie on another screen.
    if (monitors == 1) {
        left = std::max(left, 0);
        top = std::max(top, 0);
    }
    // A place within 50 of the desktop's right or bottom edge, or past it, falls back to 10: on a
    // 1024x768 desktop left 1000 exceeds 974 and becomes 10, while left 900 stays.
    return {left > desktop.width() - 50 ? 10 : left, top > desktop.height() - 50 ? 10 : top};
}

QSize FindWindowSize(double dotsPerInch)
{
    // Above 107 logical dots per inch the larger size is used; FormShow still widens either size
    // to the layout's minimum size hint.
    return dotsPerInch > 107 ? QSize(522, 319) : QSize(417, 255);
}

std::shared_ptr<rvf::StyleSheet> FindStyleSheet()
{
    // Made on the first call and shared: every find box gets the same sheet.
    static const std::shared_ptr<rvf::StyleSheet> sheet = rvf::StyleSheet::makeDefault();
    return sheet;
}

void MakeOneLineBox(richview::RichEdit* box, QPushButton* enterButton)
{
    box->setStyles(FindStyleSheet());
    box->setOneParagraph(true);
    box->setNoWrap(true);
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One text line plus the frame and document margin above and below: with a 16-pixel font,
    // frame 1 and margin 4 the box is 16 + 2*5 = 26 high, so exactly one line shows and no scroll
    // bar is needed.
    box->setFixedHeight(box->fontMetrics().height() + 2 * (box->frameWidth() + int(box->document()->documentMargin())));
    struct Filter : QObject {
        Filter(QObject* parent, QPushButton* target)
            : QObject(parent)
            , target(target)
        {
        }
        // Return and Enter are swallowed, so no line break reaches the box; they click the button
        // only while it is enabled, and every other event passes on.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            if (target->isEnabled())
                target->click();
            return true;
        }
        QPushButton* target;
    };
    // Parented to the box, so the filter goes when the box is deleted.
    box->installEventFilter(new Filter(box, enterButton));
}

// The controls are not made here but by BuildWindow, at the first FormShow or SetSearchText.
TFFind::TFFind(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FFind"));
    setWindowTitle(QStringLiteral("Find/Replace"));
}

// Made at the first showing, or when the search text is first given: few runs
// search, and start-up should not pay for the window.
void TFFind::BuildWindow()
{
    // EFind marks the window as built: once it is set, later calls return at once.
    if (EFind)
        return;
    EFind = new richview::RichEdit(this);
    EReplace = new richview::RichEdit(this);
    RGDirection = new QGroupBox(QStringLiteral("Direction"), this);
    RBUp = new QRadioButton(QStringLiteral("&Up"), RGDirection);
    RBDown = new QRadioButton(QStringLiteral("&Down"), RGDirection);
    CBIncludeRTF = new QCheckBox(QStringLiteral("&Include .RTF files"), this);
    CBIncludeCategories = new QCheckBox(QStringLiteral("Include Ca&tegories"), this);
    CBWholeWord = new QCheckBox(QStringLiteral("&Whole words"), this);
    CBMatchCase = new QCheckBox(QStringLiteral("&Match case"), this);
    BBFind = new QPushButton(QStringLiteral("&Find"), this);
    BBFindNext = new QPushButton(QStringLiteral("Find &Next"), this);
    BBNextPair = new QPushButton(QStringLiteral("Find in Next &Pair"), this);
    BBReplace = new QPushButton(QStringLiteral("&Replace && Find Next"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Close"), this);
    BBHelp = new QPushButton(QStringLiteral("&Help"), this);
    // Enter in the find box clicks Find; Enter in the replace box clicks Replace & Find Next.
    MakeOneLineBox(EFind, BBFind);
    MakeOneLineBox(EReplace, BBReplace);

    auto* direction = new QHBoxLayout(RGDirection);
    direction->addWidget(RBUp);
    direction->addWidget(RBDown);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Find what:"), this), 0, 0);
    fields->addWidget(EFind, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Replace with:"), this), 1, 0);
    fields->addWidget(EReplace, 1, 1);
    auto* options = new QGridLayout;
    options->addWidget(RGDirection, 0, 0, 2, 1);
    options->addWidget(CBIncludeRTF, 0, 1);
    options->addWidget(CBIncludeCategories, 1, 1);
    options->addWidget(CBWholeWord, 2, 1);
    options->addWidget(CBMatchCase, 3, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {BBFind, BBFindNext, BBNextPair, BBReplace, BitBtn2, BBHelp})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    setTabOrder(EFind, EReplace);

    // Find starts afresh; Find Next and Find in Next Pair go on from the kept state, the second
    // skipping the controls left in the current pair.
    connect(BBFind, &QPushButton::clicked, this, &TFFind::FindNew);
    connect(BBFindNext, &QPushButton::clicked, this, [this] { FindNextNew(false); });
    connect(BBNextPair, &QPushButton::clicked, this, [this] { FindNextNew(true); });
    connect(BBReplace, &QPushButton::clicked, this, &TFFind::BBReplaceClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFFind::BBCancelClick);
    connect(BBHelp, &QPushButton::clicked, this, &TFFind::BBHelpClick);
    connect(CBIncludeRTF, &QCheckBox::clicked, this, &TFFind::CBIncludeRTFClick);
    connect(CBIncludeCategories, &QCheckBox::clicked, this, &TFFind::CBIncludeCategoriesClick);
    connect(CBWholeWord, &QCheckBox::clicked, this, &TFFind::CBWholeWordClick);
    connect(CBMatchCase, &QCheckBox::clicked, this, &TFFind::CBMatchCaseClick);
    // FormCreate needs the controls, so it runs only after they exist: Down starts checked and the
    // follow-on buttons stay disabled until a search is begun.
    FormCreate();
}

TFFind::~TFFind() = default;

void TFFind::FormCreate()
{
    RBDown->setChecked(true);
    DisableButtons();
}

void TFFind::SetSearchText(const QString& text)
{
    // The window is built first, so the text can be set before the window was ever shown.
    BuildWindow();
    EFind->setPlainText(text);
}

void TFFind::ShowWindow()
{
    // Shown again it only comes to the front.
    const bool appearing = !isVisible();
    if (appearing) {
        // FormShow runs only when the window appears, so bringing an open window forward keeps its
        // boxes and checked options as they are.
        const bool placeKept = FormShow();
        // With a kept place the window stays where FormShow moved it; otherwise it is placed over
        // its owner.
        platform::ShowDialog(*this, nullptr, placeKept ? platform::DialogPlace::AsIs : platform::DialogPlace::OnOwner);
    }
    raise();
    activateWindow();
    // Only a window that has just appeared puts focus in the find box; one brought forward keeps
    // its focused control.
    if (appearing)
        EFind->setFocus();
}

void TFFind::HideWindow()
{
    // FormHide runs only for a visible window, so hiding twice does not write the place again.
    if (!isVisible())
        return;
    FormHide();
    hide();
}

void TFFind::closeEvent(QCloseEvent* event)
{
    // A close from the title bar goes through HideWindow too, so the place and direction are
    // saved.
    HideWindow();
    event->accept();
}

void TFFind::keyPressEvent(QKeyEvent* event)
{
    // Escape hides through HideWindow instead of QDialog's reject, so the place and direction are
    // saved as with Close.
    if (event->key() == Qt::Key_Escape) {
        HideWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFFind::FormShow()
{
    BuildWindow();
    const TProgramSettings& settings = ProgramSettings();
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    FindWindowShown = true;
    // Until the learner has had it somewhere (the place is kept as it
    // hides), it opens over the window it searches rather than in a corner.
    const int left = ReadIniInt(QStringLiteral("FindLeft"));
    const int top = ReadIniInt(QStringLiteral("FindTop"));
    // Both coordinates must be stored; a single stored one counts as no place kept.
    const bool placeKept = left != IniAbsent && top != IniAbsent;
    if (placeKept) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen the desktop is taken as 1024x768.
        move(FindWindowPlace(left, top, int(QGuiApplication::screens().size()),
            screen ? screen->virtualGeometry().size() : QSize(1024, 768)));
    }
    resize(FindWindowSize(logicalDpiX()).expandedTo(minimumSizeHint()));
    (settings.FindUp == 1 ? RBUp : RBDown)->setChecked(true);
    // The RTF box shows its stored state but cannot be changed here.
    CBIncludeRTF->setEnabled(false);
    CBIncludeRTF->setChecked(settings.IncludeRTF == 1);
    CBIncludeCategories->setChecked(settings.IncludeCategories == 1);
    CBWholeWord->setChecked(settings.WholeWords == 1);
    CBMatchCase->setChecked(settings.MatchCase == 1);
    // Both boxes start empty at each showing.
    EFind->clearDocument();
    EReplace->clearDocument();
    EFind->setFocus();
    return placeKept;
}

void TFFind::FormHide()
{
    // Place and size are stored, but FormShow reads back only the place; the size comes from the
    // screen's DPI.
    WriteIniInt(QStringLiteral("FindLeft"), x());
    WriteIniInt(QStringLiteral("FindTop"), y());
    WriteIniInt(QStringLiteral("FindHeight"), height());
    WriteIniInt(QStringLiteral("FindWidth"), width());
    // The direction goes into the settings and the INI file, where FormShow reads it at the next
    // showing.
    ProgramSettings().FindUp = RBUp->isChecked() ? 1 : 0;
    WriteIniInt(QStringLiteral("FindUp"), ProgramSettings().FindUp);
    FindWindowShown = false;
}

QString TFFind::SearchText() const
{
    return EFind->toPlainText();
}

bool TFFind::Down() const
{
    // With neither button checked this still reads as down.
    return !RBUp->isChecked();
}

QString TFFind::Opening() const
{
    return QStringLiteral("The search string \"");
}

bool TFFind::FindSubjectToConditions(const QString& Subject, const QString& SearchText, int Pair)
{
    const TFindOptions options = FindOptionsFromSettings();
    // Pair 0 tests the subject text given; any other number tests that pair's own text. Either way
    // FoundPosition gets the 1-based position, which MatchInCategoryBox turns 0-based.
    return Pair == 0 ? ::FindSubjectToConditions(Subject, SearchText, options, &FoundPosition)
                     : PairHoldsText(Pair, SearchText, options, &FoundPosition);
}

int TFFind::FindStringInRange(int From, int To, bool Forward)
{
    const WaitCursor wait;
    // NextPair takes 0 from this as no pair in the range holding the text.
    return FindPairInRange(From, To, Forward, SearchText(), FindOptionsFromSettings());
}

int TFFind::ShowFindMessage(const QString& Opening, const QString& Ending, bool YesNo, const QString& Title)
{
    // The message goes out by name through the prompt service with its parts as fields; Text holds
    // the whole sentence, with the search text between the opening and the ending.
    const platform::DialogResult result = platform::prompt().dialog({QStringLiteral("TFFindMessage"),
        {{QStringLiteral("Title"), Title}, {QStringLiteral("Opening"), Opening}, {QStringLiteral("Ending"), Ending},
            {QStringLiteral("YesNo"), YesNo}, {QStringLiteral("Text"), Opening + u' ' + SearchText() + u' ' + Ending}}});
    if (YesNo)
        return result.code == mrYes ? mrYes : mrNo;
    return mrOk;
}

void TFFind::EnableButtons()
{
    // Find itself is never disabled; the other three need a search begun.
    for (QPushButton* button : {BBFindNext, BBNextPair, BBReplace})
        button->setEnabled(true);
}

void TFFind::DisableButtons()
{
    for (QPushButton* button : {BBFindNext, BBNextPair, BBReplace})
        button->setEnabled(false);
}

bool TFFind::SaveQuery()
{
    // With no editor, or a closed one, the click does nothing.
    if (!Editor || !Editor->Shown())
        return false;
    // A store shows the pair again: the next match is looked for after the caret, not in a rest kept from before.
    QPointer<QTextEdit> last = qobject_cast<QTextEdit*>(m_state.lastComponent.data());
    // The caret is read before the store, because the store shows the pair again and moves the
    // cursor.
    const int caret = last ? last->textCursor().selectionEnd() : 0;
    const bool edited = Editor->PairEdited();
    if (!Editor->StoreForSearch())
        return false;
    if (edited) {
        // After an edit the further match is dropped, so the walk takes up this control again from
        // the caret.
        m_state.furtherMatch = false;
        if (last) {
            QTextCursor cursor(last->document());
            // The caret is clamped, since the edit may have shortened the text: a caret at 40 in
            // text now 30 characters long (characterCount 31) goes to 30.
            cursor.setPosition(std::min(caret, last->document()->characterCount() - 1));
            last->setTextCursor(cursor);
        }
    }
    return true;
}

void TFFind::FindNew()
{
    // The direction goes into the settings before the search starts.
    ProgramSettings().FindUp = RBUp->isChecked() ? 1 : 0;
    if (!SaveQuery())
        return;
    EnableButtons();
    // Find drops every earlier walk and takes the current pair as the start.
    m_state = TFindState{};
    m_state.startPair = Deck().CurrentPairNo;
    // A first search includes the current pair, so a match in the pair on screen is found before
    // any other.
    const int found = NextPair(true);
    // 0 means nothing found or the search given up; a deck closed during the reload also stops
    // here.
    if (found == 0 || !GoToFoundPair(found))
        return;
    Continue(false);
}

void TFFind::FindNextNew(bool nextPair)
{
    ProgramSettings().FindUp = RBUp->isChecked() ? 1 : 0;
    if (!SaveQuery())
        return;
    // Find Next with no Find before it takes the current pair as start, so the pass over the file
    // has an end.
    if (m_state.startPair == 0)
        m_state.startPair = Deck().CurrentPairNo;
    Continue(nextPair);
}

void TFFind::Continue(bool skipRestOfPair)
{
    // A nextComponent past every control leaves WalkComponents nothing in this pair, so the loop
    // goes straight on to the next pair.
    if (skipRestOfPair)
        m_state.nextComponent = std::numeric_limits<int>::max();
    // Each pair found is loaded and walked in turn until a control selects a match or NextPair
    // gives 0.
    while (!WalkComponents()) {
        const int found = NextPair(false);
        if (found == 0 || !GoToFoundPair(found))
            break;
    }
    // The window comes to the front after the walk, unless the deck was closed meanwhile.
    if (Deck().DeckOpen)
        ShowWindow();
}

int TFFind::NextPair(bool firstSearch)
{
    const TDeckSession& deck = Deck();
    const int current = deck.CurrentPairNo;
    const int start = m_state.startPair;
    const bool down = Down();
    int found = 0;
    if (!m_state.wrapped) {
        if (firstSearch)
            found = down ? FindStringInRange(current, deck.PairCount, true) : FindStringInRange(1, current, false);
        else if (down ? current < deck.PairCount : current > 1)
            found = down ? FindStringInRange(current + 1, deck.PairCount, true) : FindStringInRange(1, current - 1, false);
        if (found != 0)
            return found;
        if (!AskToSearchOn(down ? EndOfFile : firstSearch ? BeginningOfFile : BeginningOfFileOnceMore))
            return 0;
        // The rest of the file is what this search has not been through.
        m_state.wrapped = true;
        // Down from start 5 the rest is 1..4; up from start 5 it is 6..PairCount.
        found = down ? FindStringInRange(1, start - 1, true) : FindStringInRange(start + 1, deck.PairCount, false);
    } else {
        // After the wrap the search stops short of the start: going down, with current 2 and start
        // 5, it looks in 3..4.
        found = down ? FindStringInRange(current + 1, start - 1, true) : FindStringInRange(start + 1, current - 1, false);
        // After a replacement the pass does not end unasked: the learner may search the rest of the file once more.
        if (found == 0 && m_replacing) {
            if (!AskToSearchOn(down ? EndOfFile : BeginningOfFileOnceMore))
                return 0;
            // This one more pass covers the whole side of the file from its end up to the current
            // pair, that pair included.
            found = down ? FindStringInRange(1, current, true) : FindStringInRange(current, deck.PairCount, false);
        }
    }
    // Nothing left: the learner is told, and the follow-on buttons stay off until a new Find.
    if (found == 0) {
        ShowFindMessage(Opening(), QStringLiteral("\" was not found."), false, QStringLiteral("String Not Found"));
        DisableButtons();
    }
    return found;
}

bool TFFind::AskToSearchOn(const QString& ending)
{
    // A deck closed while the question was open counts as No.
    if (ShowFindMessage(Opening(), ending, true, ContinueSearch) == mrYes && Deck().DeckOpen)
        return true;
    DisableButtons();
    return false;
}

bool TFFind::GoToFoundPair(int pairNo)
{
    Deck().CurrentPairNo = pairNo;
    // The walk is reset before the reload, so the new pair is searched from its first control.
    m_state.nextComponent = 0;
    m_state.lastIndex = -1;
    m_state.lastComponent = nullptr;
    m_state.furtherMatch = false;
    Editor->ReloadPair();
    // The reloaded editor is shown before its controls are searched; the deck may be closed
    // meanwhile, which the result reports.
    QCoreApplication::processEvents();
    return Deck().DeckOpen;
}

bool TFFind::WalkComponents()
{
    // The list is fetched on every call, so the indexes in the state follow the editor's current
    // order.
    const std::vector<TFindEditor::TComponent> components = Editor->FindComponents();
    while (m_state.nextComponent < int(components.size())) {
        const int index = m_state.nextComponent;
        QWidget* control = components[size_t(index)].control;
        // A category box is searched once per pair: after its match the walk moves on to the next
        // control.
        if (auto* box = qobject_cast<QComboBox*>(control); box && MatchInCategoryBox(*box)) {
            m_state.lastIndex = index;
            m_state.lastComponent = box;
            m_state.furtherMatch = false;
            m_state.nextComponent = index + 1;
            return true;
        }
        // MatchInBox sets nextComponent itself, staying on this control when it holds a further
        // match.
        if (auto* edit = qobject_cast<QTextEdit*>(control); edit && MatchInBox(*edit, components[size_t(index)].page, index))
            return true;
        m_state.furtherMatch = false;
        m_state.nextComponent = index + 1;
    }
    return false;
}

bool TFFind::MatchInCategoryBox(QComboBox& box)
{
    // Categories are searched only when that option is on.
    if (ProgramSettings().IncludeCategories != 1 || !FindSubjectToConditions(box.currentText(), SearchText(), 0))
        return false;
    box.setFocus();
    // The selection starts at FoundPosition made 0-based and is as long as the search text; a box
    // without a line edit gets no selection.
    if (box.lineEdit())
        box.lineEdit()->setSelection(FoundPosition - 1, int(SearchText().size()));
    box.update();
    return true;
}

bool TFFind::MatchInBox(QTextEdit& box, int page, int index)
{
    // The previous match's selection is cleared, so only one control shows a selection.
    if (auto* previous = qobject_cast<QTextEdit*>(m_state.lastComponent.data()); previous && previous != &box) {
        QTextCursor cursor = previous->textCursor();
        cursor.clearSelection();
        previous->setTextCursor(cursor);
    }
    // In the control of the last match the search goes on after it.
    const bool sameControl = m_state.lastIndex == index && m_state.lastComponent == &box;
    // In the control of the last match the search starts at the end of its selection; a control
    // newly reached starts at 0.
    const int from = sameControl ? box.textCursor().selectionEnd() : 0;
    const QString text = box.toPlainText();
    const QString search = SearchText();
    // The settings-based test on the rest of the text decides before the page is switched.
    if (!FindSubjectToConditions(text.mid(from), search, 0))
        return false;
    Editor->ShowPage(page);
    QTextDocument::FindFlags flags;
    if (ProgramSettings().MatchCase == 1)
        flags |= QTextDocument::FindCaseSensitively;
    if (ProgramSettings().WholeWords == 1)
        flags |= QTextDocument::FindWholeWords;
    QTextCursor start(box.document());
    start.setPosition(from);
    const QTextCursor match = box.document()->find(search, start, flags);
    // When the document's own search disagrees with that test, this control yields no match.
    if (match.isNull())
        return false;
    box.setTextCursor(match);
    box.setFocus();
    box.ensureCursorVisible();
    KeepClearOf(box, match);
    m_state.lastComponent = &box;
    m_state.lastIndex = index;
    // Another occurrence after this one keeps the next Find Next in this control: searching 'ab'
    // in 'ab ab' leaves furtherMatch true after the first and nextComponent on the same index.
    m_state.furtherMatch = FindSubjectToConditions(text.mid(match.selectionEnd()), search, 0);
    m_state.nextComponent = m_state.furtherMatch ? index : index + 1;
    return true;
}

// The window moves off the text it has just selected, so that the learner sees it.
void TFFind::KeepClearOf(QTextEdit& box, const QTextCursor& match)
{
    // A hidden window is not moved.
    if (!isVisible())
        return;
    QTextCursor start = match;
    start.setPosition(match.selectionStart());
    QTextCursor end = match;
    end.setPosition(match.selectionEnd());
    // The rectangle spans the cursor rectangles at both ends of the match.
    const QRect found = box.cursorRect(start).united(box.cursorRect(end));
    const QRect onScreen(box.viewport()->mapToGlobal(found.topLeft()), found.size());
    const QScreen* shown = screen();
    // The screen's available area bounds the new place, or the window's own frame when it has no
    // screen.
    move(platform::ClearOf(frameGeometry(), onScreen, shown ? shown->availableGeometry() : frameGeometry()));
}

void TFFind::BBReplaceClick()
{
    if (!Editor || !Editor->Shown())
        return;
    const QString replacement = EReplace->toPlainText();
    // An empty replacement deletes the match, so it needs a Yes first; any other answer ends the
    // click with nothing changed.
    if (replacement.isEmpty()
        && platform::showMessage(QStringLiteral("Confirm"),
               QStringLiteral("The Replace edit box contains no text - the selected text will be replaced by nothing - in "
                              "other words, deleted.  Is this what you want to do?"),
               platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            != platform::MsgAnswer::Yes)
        return;
    QWidget* last = m_state.lastComponent;
    const TFindOptions options = FindOptionsFromSettings();
    if (auto* box = qobject_cast<QComboBox*>(last)) {
        Editor->IsDirtyClick();
        // In a category box the whole current text is replaced, not only the matched part.
        box->setCurrentText(replacement);
    } else if (auto* edit = qobject_cast<QTextEdit*>(last)) {
        QTextCursor selection = edit->textCursor();
        // Only the match itself is replaced, not a selection the user made since.
        if (selection.hasSelection()
            && selection.selectedText().compare(SearchText(), options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
            Editor->IsDirtyClick();
            richview::ReplaceWord(selection, replacement);
            selection.clearSelection();
            edit->setTextCursor(selection);
        }
    }
    // m_replacing is set only for the Find Next that follows and restored when it returns;
    // NextPair uses it to offer one more pass once the wrapped range is exhausted.
    const QScopedValueRollback replacing(m_replacing, true);
    FindNextNew(false);
}

void TFFind::BBCancelClick()
{
    HideWindow();
}

void TFFind::BBHelpClick()
{
    ShowHelpContext(HelpContext);
}

void TFFind::SetOption(int TProgramSettings::*setting, const QString& key, const QCheckBox* box)
{
    // The box's state goes to the setting that the member pointer names and to the INI file under
    // key, as 1 or 0.
    ProgramSettings().*setting = box->isChecked() ? 1 : 0;
    WriteIniInt(key, ProgramSettings().*setting);
}

void TFFind::CBIncludeRTFClick()
{
    SetOption(&TProgramSettings::IncludeRTF, QStringLiteral("IncludeRTF"), CBIncludeRTF);
}

void TFFind::CBIncludeCategoriesClick()
{
    SetOption(&TProgramSettings::IncludeCategories, QStringLiteral("IncludeCategories"), CBIncludeCategories);
}

void TFFind::CBWholeWordClick()
{
    SetOption(&TProgramSettings::WholeWords, QStringLiteral("WholeWords"), CBWholeWord);
}

void TFFind::CBMatchCaseClick()
{
    SetOption(&TProgramSettings::MatchCase, QStringLiteral("MatchCase"), CBMatchCase);
}
