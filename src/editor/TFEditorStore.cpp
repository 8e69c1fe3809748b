/*
 * Writes the shown pair's boxes into its row of the deck table and runs the editor commands that
 * change rows. SavePair picks by Mode: 0 stores the shown pair in place, 1 inserts a pair, 2
 * deletes one, and any other value pastes a copied pair. The row-changing modes go through
 * ChangeRows, which also adjusts PairCount and CurrentPairNo. Each command first stores an edited
 * pair, then changes rows, shows the result with Redisplay and reports the change to
 * UpdateMultiUserFiles as an inserted position, a removed pair number (0 for none) and the count
 * before.
 */
#include "editor/TFEditor.h"

#include "deck/DateTime.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "deck/PairHistory.h"
#include "deck/PairStatLine.h"
#include "deck/Picker.h"
#include "deck/ProductInfo.h"
#include "editor/AnswerPage.h"
#include "editor/CategoryList.h"
#include "editor/EditorPanel.h"
#include "editor/EditorState.h"
#include "editor/EditorTexts.h"
#include "editor/FilesPage.h"
#include "editor/HintsPage.h"
#include "editor/PairStore.h"
#include "editor/QuestionPage.h"
#include "editor/TFCopyPair.h"
#include "platform/Prompt.h"
#include "richview/RichEdit.h"
#include "rvf/RVFStream.h"
#include "shell/DeckFileCommands.h"
#include "shell/TFMain.h"
#include "shell/WaitCursor.h"
#include "study/AnswerSeam.h"
#include "study/StudyState.h"
#include "study/TFQuestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Storing the shown pair into its row of the deck table, and the commands
// built on it: Save, Insert, Add at End, Delete, Copy and Move Pair To and
// Preview. Row changes reach the deck's files at once: the deck is closed
// (saving without asking) and opened again.

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// This text fills the first choice or fill-in box of a pair that has none, both on screen and in
// its cell.
const QString DummyChoice = QStringLiteral("Dummy Answer");

// What one side of the shown pair holds, read once from its boxes.
struct TShownSide {
    rvf::Document Text;
    std::array<rvf::Document, 6> Options;
    std::array<rvf::Document, 3> Notes;
    QString Media;
    QString Graphic;

    // The characters of the side's boxes together, the category's included.
    int Characters(const QString& category) const
    {
        // For example, a text of 10 characters, two choices of 5 each, an 8-character media name
        // and a 4-character category give 32.
        qsizetype count = Text.plainText().size() + Media.size() + Graphic.size() + category.size();
        for (const rvf::Document& doc : Options)
            count += doc.plainText().size();
        for (const rvf::Document& doc : Notes)
            count += doc.plainText().size();
        return int(count);
    }
};

template <size_t N> std::array<rvf::Document, N> ReadBoxes(const std::array<richview::RichEdit*, N>& boxes)
{
    std::array<rvf::Document, N> docs;
    for (size_t k = 0; k < N; ++k)
        docs[k] = boxes[k]->readDocument();
    return docs;
}

bool HoldsContent(const rvf::Document& doc)
{
    return !doc.isEmptyOrOneEmptyText();
}

// A cell with one empty text item.
void PutEmpty(rvf::TRVTableItemInfo& table, int row, int col)
{
    table.setCellText(row, col, QString(), 0);
}

void PutPlain(rvf::TRVTableItemInfo& table, int row, int col, const QString& text, int styleNo = 0)
{
    // An empty text is always written in style 0, whatever style was asked for.
    table.setCellText(row, col, text, text.isEmpty() ? 0 : styleNo);
}

// The box's rich content, through a stream, so that its styles are the deck's; empty when it holds nothing.
void PutRich(rvf::TRVTableItemInfo& table, int row, int col, const rvf::Document& doc)
{
    if (!HoldsContent(doc)) {
        PutEmpty(table, row, col);
        return;
    }
    // The table cell's content is replaced with the box's content.
    rvf::ReplaceRichContent(doc, table.Cell(row, col));
}

// A numbered list in a pair starts at 1 wherever the pair stands in the table.
void RestartFirstList(rvf::TRVTableCellData& cell)
{
    // Only the first marker found is reset, and the rest of the cell is left as it is.
    for (int i = 0; i < cell.ItemCount(); ++i) {
        if (auto* marker = cell.item(i).as<rvf::TRVMarkerItemInfo>()) {
            marker->Reset = true;
            marker->StartFrom = 1;
            return;
        }
    }
}

void PutText(rvf::TRVTableItemInfo& table, int row, int col, const rvf::Document& doc, bool placeholder)
{
    // A placeholder is stored as an empty cell, so it is never saved as the pair's text.
    if (placeholder) {
        PutEmpty(table, row, col);
        return;
    }
    PutRich(table, row, col, doc);
    RestartFirstList(table.Cell(row, col));
}

void Warn(const QString& caption, const QString& text, MsgIcon icon = MsgIcon::Warning)
{
    platform::showMessage(caption, text, MsgButtons::OK, icon);
}

void WarnFileSizeLimit()
{
    Warn(QStringLiteral("File Size Limit"),
        QStringLiteral("For performance considerations, Quorvane limits the file size ")
            + QStringLiteral("to 5000 Question/Answer pairs.  This file has reached that limit ")
            + QStringLiteral("and no more pairs can be added. "));
}

void WarnTooFewPairs()
{
    Warn(ApplicationTitle, QStringLiteral("Pairs cannot be deleted if less than three pairs will remain."));
}

void WarnTooFewPairsToMove()
{
    Warn(ApplicationTitle, QStringLiteral("Pairs cannot be moved if the study file holds less than three pairs."));
}

QString DummyNotice(int pairNo, bool choices)
{
    const QString quote = QStringLiteral("\"");
    return choices ? QStringLiteral("Pair ") + QString::number(pairNo) + QStringLiteral(" Is a Multiple Choice type and no ")
            + QStringLiteral("multiple choice possibilities (MC1...MC6) were entered. ")
            + QStringLiteral("Please return to this pair and ")
            + QStringLiteral("correct this problem before proceeding.  A value of ") + quote + DummyChoice + quote
            + QStringLiteral(" has  been temporarily ") + QStringLiteral("inserted in MC1 to allow the program to continue.")
                   : QStringLiteral("Pair ") + QString::number(pairNo) + QStringLiteral(" is a Fill-in-the-Blank type and no ")
            + QStringLiteral("Fill-in-the-Blank possibilities (FIB1...FIB6) were entered on the Answer panel. ")
            + QStringLiteral("Please return to this pair and ")
            + QStringLiteral("correct this problem before proceeding.  A value of ") + quote + DummyChoice + quote
            + QStringLiteral(" has been temporarily ") + QStringLiteral("inserted in FIB1 to allow the program to continue.");
}

// A pair stored beyond the last row gets its row and fresh statistics.
void AddRowForPair(int pairNo)
{
    TDeckSession& deck = Deck();
    rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
    // Rows are added up to the pair's number: with 20 rows, pair 21 adds one row at index 20.
    if (table.RowCount() < pairNo)
        table.InsertRows(table.RowCount(), pairNo - table.RowCount());
    deck.PairCount = pairNo;
    // The per-pair arrays are indexed by pair number, so index pairNo needs a size above pairNo.
    // They grow with room to spare, new categories as "0" and new stat lines as "Z".
    if (deck.PairArraySize <= pairNo) {
        deck.PairArraySize = pairNo + PairArrayReserve;
        for (std::vector<int> TDeckSession::*array : PairIntArrays)
            (deck.*array).resize(size_t(deck.PairArraySize), 0);
        deck.PairCategory.resize(size_t(deck.PairArraySize), QStringLiteral("0"));
        deck.StatLines.resize(size_t(deck.PairArraySize), QByteArrayLiteral("Z"));
    }
    QByteArray line;
    // A fresh stat line dated today is written and parsed back. The int arrays then hold exactly
    // what a file load would give, copied field by field up to sfLastViewedTime.
    TPairStatLine fresh;
    fresh.Fields[sfLastViewedDate] = Globals().Today;
    AppendPairStatLine(line, pairNo, fresh);
    const TPairStatLine read = ParsePairStatLine(line);
    for (int field = 0; field <= sfLastViewedTime; ++field)
        (deck.*PairIntArrays[size_t(field)])[size_t(pairNo)] = read.Fields[size_t(field)];
}

} // namespace

// ---- Storing ----

bool TFEditor::SavePair(int Mode)
{
    // The table view is marked stale on every attempt, including one that stores nothing.
    Deck().TableViewStale = true;
    return Mode == 0 ? StoreShownPair() : ChangeRows(Mode);
}

std::optional<QString> TFEditor::StoredCategory()
{
    QComboBox* box = TPanel1->ECategory;
    // The typed name is cut to PlainNameLength. An empty name means no category and always
    // succeeds.
    const QString typed = box->currentText().left(PlainNameLength);
    if (typed.isEmpty())
        return typed;
    TEditorState& state = EditorState();
    std::array<QString, MaxCategoryCount + 1>& names = Globals().CategoryNames;
    for (int entry = 0; entry < state.CategoryCount; ++entry) {
        // A case-insensitive match takes the listed spelling: typing "verbs" with "Verbs" listed
        // stores and shows "Verbs".
        if (names[size_t(entry)].compare(typed, Qt::CaseInsensitive) == 0) {
            box->setEditText(names[size_t(entry)]);
            return names[size_t(entry)];
        }
    }
    if (state.CategoryCount >= MaxCategoryCount) {
        Warn(QStringLiteral("Category Limit"),
            QStringLiteral("This file already holds the largest number of Categories, ") + QString::number(MaxCategoryCount)
                + QStringLiteral(". Please use one of the existing Categories for this pair."));
        // A full list refuses a new name, and StoreShownPair then returns false without writing.
        return std::nullopt;
    }
    names[size_t(state.CategoryCount++)] = typed;
    // The new entry takes its place in the sorted list.
    int place = 0;
    while (place < box->count() && CategoryBefore(box->itemText(place), typed))
        ++place;
    const QSignalBlocker quiet(box);
    box->insertItem(place, typed);
    box->setEditText(typed);
    return typed;
}

bool TFEditor::StoreShownPair()
{
    TDeckSession& deck = Deck();
    // This is the pair the boxes were loaded from, which may differ from CurrentPairNo.
    const int pairNo = m_shownPairNo;
    rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    if (!table || pairNo < 1)
        return false;
    if (pairNo > MaxPairCount) {
        WarnFileSizeLimit();
        return false;
    }
    // A disabled graphics box shows no name, as a pasted picture or an RTF
    // companion stands for the side's picture: the name in the pair stays.
    const auto graphic = [&](const QLineEdit* box, int column) {
        // A pair with no row yet has no stored name to keep, so its box text is used.
        return box->isEnabledTo(Files) || pairNo > table->RowCount() ? box->text() : table->cellText(pairNo - 1, column);
    };
    const TShownSide question{Question->QMemo->readDocument(), ReadBoxes(Question->EMC), ReadBoxes(Hints->Hints.Boxes),
        Files->Question.MediaBox->text(), graphic(Files->Question.GraphicBox, pcQGraphic)};
    const TShownSide answer{Answer->AMemo->readDocument(), ReadBoxes(Answer->EFIB), ReadBoxes(Hints->Comments.Boxes),
        Files->Answer.MediaBox->text(), graphic(Files->Answer.GraphicBox, pcAGraphic)};
    // Every check comes before anything is written.
    const int questionSize = question.Characters(TPanel1->ECategory->currentText());
    if (questionSize >= SideCharacterLimit) {
        Warn(QStringLiteral("Question Section Too Large"), SideTooLargeText(true, questionSize), MsgIcon::Error);
        return false;
    }
    const int answerSize = answer.Characters(QString());
    if (answerSize >= SideCharacterLimit) {
        Warn(QStringLiteral("Answer Section Too Large"), SideTooLargeText(false, answerSize), MsgIcon::Error);
        return false;
    }
    const std::optional<QString> category = StoredCategory();
    if (!category)
        return false;

    // A new pair past the last row first gets its row and its per-pair entries.
    if (pairNo > table->RowCount() || pairNo > deck.PairCount)
        AddRowForPair(pairNo);
    const int row = pairNo - 1;
    PutPlain(*table, row, pcQCategory, *category);
    PutPlain(*table, row, pcACategory, *category);
    // "0" is written for no category, which LoadExistingPair shows as empty.
    deck.PairCategory[size_t(pairNo)] = category->isEmpty() ? QStringLiteral("0") : *category;

    const int type = ShownPairType();
    const bool fillIn = type == pkFillIn || type == pkConjugate;
    const bool choices = type == pkMultipleChoice || type == pkTrueFalse || type == pkYesNo;
    if (type == pkStandard)
        Question->EMC[0]->clearDocument();
    // The type cell reads FCO for a conjugate pair, FIB for another fill-in pair, and is empty for
    // every other type.
    PutPlain(*table, row, pcQType,
        fillIn ? (Answer->CBConjugate->isChecked() ? QStringLiteral("FCO") : QStringLiteral("FIB")) : QString());
    std::array<bool, 6> filled{};
    std::array<bool, 6> checked{};
    // Every choice and fill-in column is written on each store. Columns the type does not use are
    // emptied, so nothing is left over from the pair's earlier type.
    for (int k = 0; k < 6; ++k) {
        filled[size_t(k)] = HoldsContent(question.Options[size_t(k)]);
        checked[size_t(k)] = Question->CBMC[size_t(k)]->isChecked();
        if (type == pkMultipleChoice)
            PutRich(*table, row, pcMC1 + k, question.Options[size_t(k)]);
        else
            PutEmpty(*table, row, pcMC1 + k);
        if (fillIn)
            PutRich(*table, row, pcFIB1 + k, answer.Options[size_t(k)]);
        else
            PutEmpty(*table, row, pcFIB1 + k);
    }
    // This marker in MC1 is what LoadQuestionSide reads back through StoredPairType.
    if (type == pkTrueFalse || type == pkYesNo)
        PutPlain(*table, row, pcMC1, type == pkTrueFalse ? QStringLiteral("TrueFalse Pair") : QStringLiteral("YesNo Pair"));
    for (int k = 0; k < 3; ++k) {
        PutRich(*table, row, pcHint1 + k, question.Notes[size_t(k)]);
        PutRich(*table, row, pcComment1 + k, answer.Notes[size_t(k)]);
    }
    PutPlain(*table, row, pcQMedia, question.Media);
    PutPlain(*table, row, pcQGraphic, question.Graphic);
    PutPlain(*table, row, pcAMedia, answer.Media);
    PutPlain(*table, row, pcAGraphic, answer.Graphic);
    const QString questionText = question.Text.plainText();
    const QString answerText = answer.Text.plainText();
    PutText(*table, row, pcQText, question.Text, questionText == QuestionPlaceholder);
    PutText(*table, row, pcAText, answer.Text, answerText == AnswerPlaceholder || answerText == AnswerHeaderPlaceholder);

    QString code;
    int codeStyle = 0;
    // A code is stored only for a choice type with one of the three buttons checked. All and None
    // take AnswerFontForStrings, while Correct keeps style 0.
    if (choices && (Question->RBAll->isChecked() || Question->RBNone->isChecked() || Question->RBCorrect->isChecked())) {
        const TAnswerButton button = Question->RBAll->isChecked() ? TAnswerButton::All
            : Question->RBNone->isChecked()                       ? TAnswerButton::None
                                                                  : TAnswerButton::Correct;
        code = StoredAnswerCode(button, filled, checked);
        if (button != TAnswerButton::Correct)
            codeStyle = SetUp().AnswerFontForStrings;
    }
    PutPlain(*table, row, pcAnswerCode, code, codeStyle);

    // A choice or fill-in pair without any is kept with a stand-in, and the learner told.
    const auto standIn = [&](const std::array<rvf::Document, 6>& options, richview::RichEdit* box, int col, bool isChoice) {
        if (std::any_of(options.begin(), options.end(), HoldsContent))
            return;
        Warn(isChoice ? QStringLiteral("Multiple Choice Error") : QStringLiteral("Fill-in-the-Blank Error"),
            DummyNotice(pairNo, isChoice));
        rvf::Document doc(DeckDocuments().RVStyleQ);
        doc.setParagraph(DummyChoice, 2);
        box->loadDocument(doc);
        PutPlain(*table, row, col, DummyChoice, 2);
    };
    if (type == pkMultipleChoice)
        standIn(question.Options, Question->EMC[0], pcMC1, true);
    if (fillIn)
        standIn(answer.Options, Answer->EFIB[0], pcFIB1, false);

    // ChangeRows resets this to -1, so it names the pair last stored in place.
    EditorState().EditedPlainPairNo = pairNo;
    deck.DeckChanged = true;
    deck.LastEditedDate[size_t(pairNo)] = Globals().Today;
    deck.LastEditedTime[size_t(pairNo)] = TimeAsHMS();
    return true;
}

bool TFEditor::ChangeRows(int Mode)
{
    TDeckSession& deck = Deck();
    // A row past the limit would be written to the files and left out when
    // the deck opens again (a move pastes before it removes).
    if (Mode != 2 && deck.PairCount >= MaxPairCount) {
        WarnFileSizeLimit();
        return false;
    }
    EditorState().EditedPlainPairNo = -1;
    const int pairNo = deck.CurrentPairNo;
    deck.ReturningFromEditor = true;
    deck.DeckChanged = true;
    // PairCount grows before an insert or paste and shrinks after a delete, so each helper sees
    // the count it works against.
    switch (Mode) {
    case 1:
        ++deck.PairCount;
        InsertPair(pairNo);
        break;
    case 2:
        DeletePair(pairNo);
        --deck.PairCount;
        break;
    default:
        ++deck.PairCount;
        PasteCopiedPairFiles();
        break;
    }
    // The close saves without asking; a deck the learner keeps open after a
    // failed save stays as it is in memory, its change still to be saved.
    m_main->FileExitQAClick();
    // When the session did not stay open after the close, it is opened again. ReturningFromEditor
    // stays set through both.
    if (!m_main->SessionOpen())
        m_main->InitQZSFile();
    deck.ReturningFromEditor = false;
    if (!m_main->SessionOpen()) {
        HideEditor();
        return false;
    }
    // After a delete, the number is kept within the new count: deleting pair 20 of 20 leaves pair
    // 19 shown.
    deck.CurrentPairNo = Mode == 2 ? std::min(pairNo, deck.PairCount) : pairNo;
    return true;
}

// ---- The commands ----

void TFEditor::BBSaveClick()
{
    const WaitCursor busy;
    if (!SavePair(0))
        return;
    TEditorState& state = EditorState();
    TDeckSession& deck = Deck();
    state.PairEdited = false;
    state.AddingPair = false;
    // A compiled test deck gets no setup or file write here.
    if (deck.CompiledKind != ckTest) {
        // The settings are updated in place, so the statistics stay in the file meanwhile.
        WriteSetUp(false, false);
        if (deck.DeckChanged) {
            bool saved = false;
            if (deck.IsRichSource) {
                saved = SaveQZSFile(true);
            } else {
                // For a plain source, the answer chooses between keeping the plain format (1) and
                // replacing it with a .qzu file named after the source's root (2). Any other
                // answer leaves the edits unsaved.
                switch (m_main->CheckSaveAsQZS()) {
                case 1: saved = SaveQZSFile(false); break;
                case 2: saved = m_main->ReplacePlainWithRich(SourceRoot(deck.SourceFile) + QStringLiteral(".qzu")); break;
                default: platform::showMessage(ApplicationTitle, QStringLiteral("Edits have not yet been saved.")); break;
                }
            }
            // Edits that could not be written stay marked, so that the close asks about them.
            if (saved)
                deck.DeckChanged = false;
        }
    }
    // Redisplay runs only while a deck is open.
    if (deck.DeckOpen)
        Redisplay();
}

void TFEditor::BBAddPairClick()
{
    TEditorState& state = EditorState();
    TDeckSession& deck = Deck();
    const WaitCursor busy;
    // The position and the count are taken before any store changes them, for the report to
    // UpdateMultiUserFiles.
    const int position = deck.CurrentPairNo + 1;
    const int count = deck.PairCount;
    // A pair whose store is refused stays on screen with its edits.
    if (deck.CurrentPairNo > deck.PairCount) {
        if (platform::showMessage(QStringLiteral("Insert Additional Pair?"),
                QStringLiteral("Do you wish to save the current unedited inserted pair ")
                    + QStringLiteral("and add another pair to the end of the file?  Press Yes ")
                    + QStringLiteral("to do this.  Press No to return to editing the current ")
                    + QStringLiteral("unedited inserted pair."),
                MsgButtons::YesNo, MsgIcon::Information)
                != MsgAnswer::Yes
            || !SavePair(0))
            return;
    } else if (state.PairEdited && !SavePair(0)) {
        return;
    }
    state.AddingPair = true;
    deck.MovingPair = false;
    // Mode 1 inserts through ChangeRows, which puts CurrentPairNo back. The increment then shows
    // the new pair.
    if (!SavePair(1)) {
        state.AddingPair = false;
        return;
    }
    ++deck.CurrentPairNo;
    Redisplay();
    UpdateMultiUserFiles(position, 0, count);
}

void TFEditor::BBAddAtEndClick()
{
    TEditorState& state = EditorState();
    TDeckSession& deck = Deck();
    const WaitCursor busy;
    const int count = deck.PairCount;
    if (state.PairEdited && !SavePair(0))
        return;
    state.AddingPair = true;
    deck.MovingPair = false;
    const int shown = deck.CurrentPairNo;
    // Insertion is made at the current count, then the increment moves to the new last pair. With
    // 20 pairs, insertion runs at 20 and pair 21 is shown.
    deck.CurrentPairNo = deck.PairCount;
    if (!SavePair(1)) {
        state.AddingPair = false;
        // On failure, the earlier pair is shown again, within the count as it now stands.
        deck.CurrentPairNo = std::min(shown, deck.PairCount);
        return;
    }
    ++deck.CurrentPairNo;
    Redisplay();
    // The new pair is the last one, so Up and End are disabled.
    TPanel1->BBUp->setEnabled(false);
    TPanel1->BBEnd->setEnabled(false);
    UpdateMultiUserFiles(count + 1, 0, count);
}

bool TFEditor::DeleteShownPair()
{
    TEditorState& state = EditorState();
    TDeckSession& deck = Deck();
    // An added pair not yet stored is stored before it is deleted.
    if (state.AddingPair) {
        SavePair(0);
        state.PairEdited = false;
        state.AddingPair = false;
    }
    if (deck.PairCount < FewestPairsToDeleteFrom) {
        WarnTooFewPairs();
        return false;
    }
    const int pairNo = deck.CurrentPairNo;
    const int count = deck.PairCount;
    if (!SavePair(2))
        return false;
    // During a move, BBCopyPairToClick reports the whole change itself, so nothing is reported
    // here.
    if (!deck.MovingPair)
        UpdateMultiUserFiles(0, pairNo, count);
    return true;
}

void TFEditor::BBDeletePairClick()
{
    TDeckSession& deck = Deck();
    // A newly opened deck deletes without asking.
    const bool fromEditor = !deck.NewlyOpened;
    if (fromEditor && SetUp().ConfirmDelete == 1
        && platform::showMessage(ApplicationTitle, QStringLiteral("Are you sure you want to delete the current pair?"),
               MsgButtons::YesNo, MsgIcon::Warning)
            != MsgAnswer::Yes)
        return;
    {
        // The wait cursor lasts only for the delete and the redisplay.
        const WaitCursor busy;
        const bool deleted = DeleteShownPair();
        if (fromEditor && deleted && deck.DeckOpen)
            Redisplay();
    }
    deck.NewlyOpened = false;
}

void TFEditor::BBCopyPairToClick(bool moving)
{
    TDeckSession& deck = Deck();
    TEditorState& state = EditorState();
    const int source = deck.CurrentPairNo;
    const int count = deck.PairCount;
    // A move pastes the pair before it deletes it where it stood; a deck too
    // small for that delete is left as it is.
    if (moving && count + 1 < FewestPairsToDeleteFrom) {
        WarnTooFewPairsToMove();
        return;
    }
    const platform::DialogResult answer
        = platform::prompt().dialog({CopyPairDialogName, {{CopyPairMovingArg, moving}, {CopyPairCountArg, count}}});
    const TCopyPlan plan
        = PlanCopy(moving, source, count, TCopyChoice(answer.code), answer.values.value(CopyPairTargetValue).toInt());
    if (!plan.Message.isEmpty())
        Warn(ApplicationTitle, plan.Message, MsgIcon::Information);
    // The dialog let other work run: the deck may have closed meanwhile.
    if (!plan.Go || !deck.DeckOpen)
        return;
    state.AddingPair = false;
    if (state.PairEdited && !SavePair(0))
        return;
    const WaitCursor busy;
    deck.MovingPair = moving;
    deck.CopySourcePairNo = plan.Source;
    deck.CopyTargetPairNo = plan.Target;
    // ChangeRows restores CurrentPairNo, so it is set one before the target and then moved onto
    // the target after the paste.
    deck.CurrentPairNo = plan.Target - 1;
    if (!SavePair(3)) {
        deck.CurrentPairNo = std::min(source, deck.PairCount);
        deck.MovingPair = false;
        return;
    }
    deck.CurrentPairNo = plan.Target;
    // A move then removes the pair from where it stood.
    if (moving) {
        // CurrentPairNo is set to the source the plan gives, which DeleteShownPair then removes.
        // With MovingPair still set, DeleteShownPair sends no report of its own.
        deck.CurrentPairNo = plan.Source;
        DeleteShownPair();
        TPanel1->EGoToPair->clear();
    }
    if (deck.DeckOpen)
        Redisplay();
    // One report covers the whole copy or move: the insert position, the source for a move (0 for
    // a copy), and the count before.
    UpdateMultiUserFiles(plan.InsertPosition, moving ? source : 0, count);
    deck.MovingPair = false;
}

void TFEditor::BBRunPairClick()
{
    if (!SavePair(0))
        return;
    TDeckSession& deck = Deck();
    EditorState().AddingPair = false;
    // As in HideStudyWindows, DeckOpen is false while the study windows are hidden. It is set true
    // again before the question window shows the stored pair.
    deck.DeckOpen = false;
    // EditorPreview keeps FormHide from giving the main window its commands back.
    Study().EditorPreview = true;
    HideEditor();
    if (deck.QuestionStage) {
        if (m_main->FQuestion)
            m_main->FQuestion->HideWindow();
    } else if (AnswerWindowSeam().Hide) {
        AnswerWindowSeam().Hide();
    }
    deck.DeckOpen = true;
    m_main->ShowQuestionWindow();
}
