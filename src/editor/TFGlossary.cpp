/*
 * Holds the glossary for the whole run in a TGlossaryStore read from glossary.glo in the user's
 * files folder, and edits ten entries of one set and one side at a time. The constructor reads the
 * file through FormCreate, but the controls are built only by the first FormShow. ShowModal runs
 * FormShow, the modal loop and FormHide in that order. Changing the set offers to save once an
 * entry box has lost focus. OK stores the boxes into the set, writes the file and reads it back. A
 * failed read is reported once, until a read succeeds again. The character inserter is reparented
 * to this window while a symbol is inserted, and handed back on hide or destruction.
 */
#include "editor/TFGlossary.h"

#include "platform/gui/DialogOwner.h"

#include "editor/FormatToolBar.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "platform/gui/QtPrompt.h"
#include "richview/QtStyles.h"
#include "richview/RichEdit.h"
#include "shell/ModalResult.h"
#include "shell/TFPVChar.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace winpath = platform::winpath;

namespace {

// Title of every glossary warning.
const QString Caption = QStringLiteral("Glossary Buttons");

void TellGlossaryProblem(const QString& text)
{
    platform::showMessage(Caption, text, platform::MsgButtons::OK, platform::MsgIcon::Warning);
}

QString GlossaryFileName()
{
    const QString name = winpath::join(Globals().MyFilesFolder, u"glossary.glo");
    const QString existing = winpath::resolveExisting(name);
    // When resolveExisting answers empty, the joined path is kept, so the store has a name it can
    // write to before the file exists.
    return existing.isEmpty() ? name : existing;
}

} // namespace

TFGlossary::TFGlossary(QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FGlossary"));
    setWindowTitle(QStringLiteral("Program or Edit Glossary Buttons"));
    FormCreate();
}

TFGlossary::~TFGlossary()
{
    // Gives the inserter back before Qt deletes this window's children, so the inserter is not
    // destroyed with them.
    GiveBackCharacterInserter();
}

// Made at the first showing: the glossary itself serves the question window
// from the start, but few runs edit it.
void TFGlossary::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    // The editor's character commands on the entry box being typed in; no
    // paragraph commands, and symbols come from the character inserter.
    ToolBar = new FormatToolBar(this, [this] { return FocusedEntryBox(); });
    const QList<QAction*> actions = ToolBar->actions();
    // The separator is the action just before InsertSymbol. If InsertSymbol were not in the list,
    // indexOf gives -1, value(-2) gives null, and no extra action is hidden.
    const QAction* separatorBeforeSymbol = actions.value(actions.indexOf(ToolBar->InsertSymbol) - 1);
    for (QAction* action : actions) {
        if (action == separatorBeforeSymbol || action == ToolBar->AlignLeft || action == ToolBar->AlignCenter
            || action == ToolBar->AlignRight || action == ToolBar->IndentIn || action == ToolBar->IndentOut)
            action->setVisible(false);
    }
    // Removes the toolbar's own handler, so only InsertSymbolClick runs and the inserter is first
    // taken over by this modal window.
    disconnect(ToolBar->InsertSymbol, &QAction::triggered, nullptr, nullptr);
    connect(ToolBar->InsertSymbol, &QAction::triggered, this, &TFGlossary::InsertSymbolClick);
    layout->addWidget(ToolBar);

    auto* sets = new QGroupBox(QStringLiteral("Glossary Set"), this);
    auto* setRow = new QHBoxLayout(sets);
    for (int k = 0; k < int(RBUseGSet.size()); ++k) {
        auto* button = new QRadioButton(QStringLiteral("&%1").arg(k + 1), sets);
        button->setObjectName(QStringLiteral("RBUseGSet%1").arg(k + 1));
        // Radio k, counted from 0, is labelled k+1 and selects set k+1; for example the third
        // button calls RBUseGSet1Click(3).
        connect(button, &QRadioButton::clicked, this, [this, k] { RBUseGSet1Click(k + 1); });
        setRow->addWidget(button);
        RBUseGSet[size_t(k)] = button;
    }
    setRow->addStretch(1);
    layout->addWidget(sets);

    auto* entries = new QGridLayout;
    for (int k = 0; k < int(EG.size()); ++k) {
        auto* label = new QLabel(QStringLiteral("Button %1").arg(k + 1), this);
        auto* box = new richview::RichEdit(this);
        box->setObjectName(QStringLiteral("EG%1").arg(k + 1));
        box->setOneParagraph(true);
        box->setNoWrap(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Two text lines high and about 48 average characters wide.
        box->setFixedHeight(box->fontMetrics().height() * 2);
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 48);
        box->setAccessibleName(label->text());
        box->setTabChangesFocus(true);
        // The filter sees each box's focus-out, which marks the set as modified in EG1Exit.
        box->installEventFilter(this);
        label->setBuddy(box);
        entries->addWidget(label, k, 0);
        entries->addWidget(box, k, 1);
        EG[size_t(k)] = box;
    }
    entries->setColumnStretch(1, 1);
    layout->addLayout(entries);

    auto* faces = new QGroupBox(QStringLiteral("Button Faces"), this);
    auto* faceRow = new QHBoxLayout(faces);
    RBUseNumbers = new QRadioButton(QStringLiteral("&Numbers"), faces);
    RBUseFirstCharacter = new QRadioButton(QStringLiteral("&First char."), faces);
    RBUseFirstTwoChars = new QRadioButton(QStringLiteral("First &two chars."), faces);
    for (QRadioButton* face : {RBUseNumbers, RBUseFirstCharacter, RBUseFirstTwoChars})
        faceRow->addWidget(face);
    faceRow->addStretch(1);
    layout->addWidget(faces);
    CBGlossaryPasteSpecial = new QCheckBox(QStringLiteral("Insert strings using Paste Special"), this);
    layout->addWidget(CBGlossaryPasteSpecial);

    auto* buttons = new QDialogButtonBox(this);
    BBOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    BitBtn2 = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    BBOK->setObjectName(QStringLiteral("BBOK"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BBOK, &QPushButton::clicked, this, &TFGlossary::BBOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TFGlossary::FormCreate()
{
    const TGlossaryStore::TStart start
        = m_store.Create(GlossaryFileName(), *DeckDocuments().RVStyleQ, OlderGlossarySettingsFile());
    // The store still works in memory when the first write fails, so the window goes on with empty
    // buttons.
    if (start.WriteFailed)
        TellGlossaryProblem(QStringLiteral("The glossary file ") + m_store.FileName()
            + QStringLiteral(" could not be written. The glossary buttons start empty; changes to them are kept until the "
                             "program ends."));
    ReportRead(start.Read, true);
}

void TFGlossary::ReportRead(TGlossaryRead read, bool atStart)
{
    // At start a missing file is not a problem. A successful read clears the flag, so a later
    // failure is told again. For example Unreadable, Unreadable, Read, Missing tells, stays
    // silent, resets, then tells.
    if (read == TGlossaryRead::Read || (atStart && read == TGlossaryRead::Missing)) {
        m_readProblemTold = false;
        return;
    }
    if (m_readProblemTold)
        return;
    m_readProblemTold = true;
    const QString file = m_store.FileName();
    if (atStart) {
        TellGlossaryProblem(QStringLiteral("The glossary file ") + file
            + QStringLiteral(" could not be read. The glossary buttons start empty, and the file is left as it is until "
                             "you save changes to the glossary."));
    } else if (read == TGlossaryRead::Missing) {
        TellGlossaryProblem(QStringLiteral("The glossary file ") + file
            + QStringLiteral(" was not found. The glossary buttons keep the entries read before; saving changes to the "
                             "glossary writes the file again."));
    } else {
        TellGlossaryProblem(QStringLiteral("The glossary file ") + file
            + QStringLiteral(" could not be read. The glossary buttons keep the entries read before, and the file is left "
                             "as it is until you save changes to the glossary."));
    }
}

int TFGlossary::ShowModal()
{
    FormShow();
    // Runs with no parent argument; FormHide runs after each modal run, however it ended.
    const int result = platform::ExecDialog(*this, nullptr);
    FormHide();
    return result;
}

void TFGlossary::FormShow()
{
    // A null ToolBar marks a window whose controls are not built yet.
    if (!ToolBar)
        BuildWindow();
    const TDeckSetUp& s = SetUp();
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    // Keeps the stored set in range; a setting of 0 opens set 1.
    const int set = std::clamp(s.UseGlossarySet, 1, GlossarySetCount);
    RBUseGSet[size_t(set - 1)]->setChecked(true);
    GlossaryEditSet = set;
    GlossarySetModified = false;
    CBGlossaryPasteSpecial->setChecked(s.UsePasteSpecial == 1);
    (s.UseFirstCharacter == 1          ? RBUseFirstCharacter
            : s.UseFirstCharacter == 2 ? RBUseFirstTwoChars
                                       : RBUseNumbers)
        ->setChecked(true);
    // The boxes are cleared and given the side's look before LoadNewGlossarySet fills them.
    ApplySideLook();
    LoadNewGlossarySet(set);
    platform::FitTitle(*this);
}

void TFGlossary::ApplySideLook()
{
    const TDeckSetUp& s = SetUp();
    // Right to left only when that side's BiDir default is 1. The background is that side's
    // current colour, or white when qColorOf cannot give one.
    const bool rightToLeft = (GlossaryQuestionSide ? s.DefaultBiDirQ : s.DefaultBiDirA) == 1;
    const QColor background = richview::qColorOf(GlossaryQuestionSide ? s.QCurBkGndColor : s.ACurBkGndColor, QColor(Qt::white));
    for (richview::RichEdit* box : EG) {
        box->clearDocument();
        box->setRightToLeft(rightToLeft);
        box->setBackgroundColor(background);
    }
}

void TFGlossary::FormHide()
{
    GiveBackCharacterInserter();
}

void TFGlossary::LoadNewGlossarySet(int set)
{
    // The file is read again even before the controls exist, so Glossary() holds what is on disk.
    ReportRead(m_store.Reload(*DeckDocuments().RVStyleQ), false);
    if (!ToolBar)
        return;
    // The question side uses entries 1-10 and the answer side 11-20. For example, on the answer
    // side the third box (k=2) holds entry 13.
    const int first = GlossaryQuestionSide ? 1 : 11;
    for (int k = 0; k < int(EG.size()); ++k)
        EG[size_t(k)]->loadDocument(m_store.EntryDocument(set, first + k));
}

void TFGlossary::SaveCurrentGlossarySettings()
{
    TDeckSetUp& s = SetUp();
    // The boxes are stored into the set being edited, which also becomes the set in use.
    s.UseGlossarySet = GlossaryEditSet;
    s.UsePasteSpecial = CBGlossaryPasteSpecial->isChecked() ? 1 : 0;
    s.UseFirstCharacter = RBUseFirstCharacter->isChecked() ? 1 : RBUseFirstTwoChars->isChecked() ? 2 : 0;
    const int first = GlossaryQuestionSide ? 1 : 11;
    for (int k = 0; k < int(EG.size()); ++k)
        m_store.StoreEntry(s.UseGlossarySet, first + k, EG[size_t(k)]->readDocument());
    if (!m_store.Write()) {
        // Reading the file back now would lose the changes: they stay in memory.
        TellGlossaryProblem(QStringLiteral("The glossary file ") + m_store.FileName()
            + QStringLiteral(" could not be written. It keeps its earlier content; the changes are kept in the glossary "
                             "buttons until the program ends."));
        return;
    }
    // After a successful write the boxes show what the file now holds.
    LoadNewGlossarySet(s.UseGlossarySet);
}

void TFGlossary::RBUseGSet1Click(int set)
{
    // Asked only after a box has lost focus; No drops the edits, because the new set is then
    // loaded over them.
    if (GlossarySetModified
        && platform::showMessage(QStringLiteral("Save Changes?"), QStringLiteral("Save changes made to this glossary set?"),
               platform::MsgButtons::YesNo, platform::MsgIcon::Information)
            == platform::MsgAnswer::Yes)
        SaveCurrentGlossarySettings();
    GlossarySetModified = false;
    // The clicked set becomes the edited set and the set in use, whether or not the old one was
    // saved.
    GlossaryEditSet = set;
    LoadNewGlossarySet(set);
    SetUp().UseGlossarySet = set;
}

void TFGlossary::BBOKClick()
{
    SetUp().UseGlossarySet = GlossaryEditSet;
    SaveCurrentGlossarySettings();
    accept();
}

void TFGlossary::EG1Exit(richview::RichEdit* box)
{
    // Any focus-out marks the set as modified, even with no change; the selection is cleared when
    // the box is left.
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
    GlossarySetModified = true;
}

bool TFGlossary::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // A menu or another window taking the keyboard does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            if (auto* box = qobject_cast<richview::RichEdit*>(watched))
                EG1Exit(box);
    }
    return QDialog::eventFilter(watched, event);
}

richview::RichEdit* TFGlossary::FocusedEntryBox() const
{
    // Only the ten entry boxes count. With focus elsewhere the toolbar's character commands get
    // null.
    auto* box = qobject_cast<richview::RichEdit*>(focusWidget());
    return std::find(EG.begin(), EG.end(), box) != EG.end() ? box : nullptr;
}

void TFGlossary::InsertSymbolClick()
{
    if (!CharacterInserter)
        return;
    // While this window is modal the inserter must be its own to take clicks.
    if (CharacterInserter->parentWidget() != this) {
        // The owner is remembered only when the inserter is taken over. Keeping its window flags
        // keeps it a separate window.
        m_inserterOwner = CharacterInserter->parentWidget();
        CharacterInserter->setParent(this, CharacterInserter->windowFlags());
    }
    const rvf::TFontInfos& styles = DeckDocuments().RVStyleQ->TextStyles;
    // Text style 1 gives the question font and 2 the answer font; a missing style gives an empty
    // font name.
    const size_t side = GlossaryQuestionSide ? 1 : 2;
    CharacterInserter->FormShow(side < styles.size() ? styles[side].FontName : QString());
    CharacterInserter->show();
    // Focus goes back to the box, so the chosen character goes where the user was typing.
    if (richview::RichEdit* box = FocusedEntryBox())
        box->setFocus();
}

void TFGlossary::GiveBackCharacterInserter()
{
    // Acts only while this window holds the inserter, so a second call does nothing.
    if (!CharacterInserter || CharacterInserter->parentWidget() != this)
        return;
    CharacterInserter->hide();
    CharacterInserter->setParent(m_inserterOwner, CharacterInserter->windowFlags());
}

void RegisterGlossaryDialog(platform::QtPrompt& prompt, TFGlossary& window)
{
    prompt.registerDialog(QStringLiteral("TFGlossary"), [&window](const platform::DialogRequest& request, QWidget*) {
        // QuestionSide defaults to the question side; the parent given by the prompt is not used.
        window.GlossaryQuestionSide = request.args.value(QStringLiteral("QuestionSide"), true).toBool();
        return platform::DialogResult{window.ShowModal() == QDialog::Accepted ? mrOk : mrCancel, {}};
    });
}
