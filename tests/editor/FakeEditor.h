/*
 * Stands in for the real editor under the find and spell-check tests. ShowEditor copies row
 * CurrentPairNo - 1 of the deck table into one RichEdit per text column and into the category box,
 * then clears the edited flag. A user edit sets the flag, and StorePair writes the boxes back to
 * that row. The calls the tests check are logged in public vectors such as pages, shownPairs and
 * storedPairs, so a test can assert their order, and refuseStore makes a store fail.
 */
#pragma once

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "editor/EditorSpellCheck.h"
#include "editor/TFFind.h"
#include "richview/RichEdit.h"
#include "rvf/Table.h"

#include <QComboBox>

#include <memory>
#include <vector>

// An editor in small for the spell checks and find: a box per text cell of
// the current pair and the category box. Showing loads the pair from the deck
// table, an edit marks it changed, and a store writes the boxes back.
class FakeEditor final : public TEditorSpelling, public TFindEditor {
public:
    // One text box: the deck table column it mirrors, the spell group that decides its page, and
    // the edit it owns.
    struct Box {
        int column;
        TSpellGroup group;
        std::unique_ptr<richview::RichEdit> edit;
    };

    FakeEditor()
    {
        // Boxes go in Question, Answer, HintsComments order and, within a group, in
        // SpellGroupColumns order. GroupBoxes and FindComponents hand them out in this order, so a
        // find walks a pair's question boxes before its answer boxes.
        for (const TSpellGroup group : {TSpellGroup::Question, TSpellGroup::Answer, TSpellGroup::HintsComments}) {
            for (const int column : SpellGroupColumns(group)) {
                auto edit = std::make_unique<richview::RichEdit>();
                // Only this signal makes PairEdited true; ShowEditor clears the flag again after
                // filling the boxes.
                QObject::connect(edit.get(), &richview::RichEdit::changedByUser, [this] { edited = true; });
                boxes.push_back({column, group, std::move(edit)});
            }
        }
        // Editable, so the combo has a line edit whose text a find can select.
        category.setEditable(true);
    }

    richview::RichEdit& box(int column)
    {
        for (Box& b : boxes)
            if (b.column == column)
                return *b.edit;
        // An unknown column falls back to the first box instead of failing.
        return *boxes.front().edit;
    }

    // The spell checks.
    int ShownPage() const override { return page; }
    void ShowPage(int shown) override
    {
        page = shown;
        // Every page shown is logged in order; ShownPage returns only the latest.
        pages.push_back(shown);
    }
    std::vector<QTextEdit*> GroupBoxes(TSpellGroup group) override
    {
        std::vector<QTextEdit*> list;
        for (Box& b : boxes)
            if (b.group == group)
                list.push_back(b.edit.get());
        return list;
    }
    void LeaveBox(QTextEdit& left) override
    {
        // A QTextEdit not owned here logs nothing.
        for (Box& b : boxes)
            if (b.edit.get() == &left)
                leftColumns.push_back(b.column);
    }
    void PrepareForEditing() override { prepared = true; }
    void ShowEditor() override
    {
        shown = true;
        // Pairs count from 1 and table rows from 0, so pair 2 loads row 1.
        shownPairs.push_back(Deck().CurrentPairNo);
        const rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
        for (Box& b : boxes)
            b.edit->setPlainText(table.cellText(Deck().CurrentPairNo - 1, b.column));
        // The category box shows only the question category, while StorePair writes its text to
        // both category columns.
        category.setCurrentText(table.cellText(Deck().CurrentPairNo - 1, pcQCategory));
        edited = false;
    }
    void HideEditor() override { shown = false; }
    bool EditorShown() const override { return shown; }
    bool PairEdited() const override { return edited; }
    bool StorePair() override
    {
        // A refused store logs and writes nothing, and StoreForSearch then returns false too.
        if (refuseStore)
            return false;
        storedPairs.push_back(Deck().CurrentPairNo);
        rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
        for (Box& b : boxes)
            table.setCellText(Deck().CurrentPairNo - 1, b.column, b.edit->toPlainText(), 0);
        for (const int column : {int(pcQCategory), int(pcACategory)})
            table.setCellText(Deck().CurrentPairNo - 1, column, category.currentText(), 0);
        edited = false;
        return true;
    }

    // Find.
    std::vector<TComponent> FindComponents() override
    {
        std::vector<TComponent> list;
        for (Box& b : boxes)
            list.push_back({b.edit.get(), SpellGroupPage(b.group)});
        // The category has no editor page and comes last, so it is searched after every box of the
        // pair.
        list.push_back({&category, NoEditorPage});
        return list;
    }
    bool StoreForSearch() override
    {
        // An unedited pair needs no store. After a store the pair is shown again, which reloads
        // the row just written and logs it in shownPairs.
        if (!edited)
            return true;
        if (!StorePair())
            return false;
        ShowEditor();
        return true;
    }
    void ReloadPair() override
    {
        // Shows whatever pair CurrentPairNo names now; tests set it and then call this to move the
        // editor.
        HideEditor();
        ShowEditor();
    }
    void IsDirtyClick() override { edited = true; }
    bool Shown() const override { return shown; }

    // Public, so tests can read and drive the editor's state directly.
    std::vector<Box> boxes;
    QComboBox category;
    int page = epQuestion;
    std::vector<int> pages;
    std::vector<int> leftColumns;
    std::vector<int> shownPairs;
    std::vector<int> storedPairs;
    bool prepared = false;
    bool shown = false;
    bool edited = false;
    bool refuseStore = false;
};
