#pragma once

#include "shell/ShellTestEnvironment.h"

#include "editor/EditorState.h"
#include "editor/TFEditor.h"
#include "shell/TFMain.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// A started program with a deck open, ready to open the editor on it. The
// plain-source warning is switched off unless a test asks for it.
class EditorFixture : public ::testing::Test {
protected:
    explicit EditorFixture(const QStringList& settings = {QStringLiteral("WarningDlgEnable=1011111111")})
    {
        ResetEditorState();
        env.writeSettings(QStringList{QStringLiteral("EnableStartupTips=0")} + settings);
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    ~EditorFixture() override
    {
        main.reset();
        ResetEditorState();
    }

    QString writeDeck(const QString& name, const QByteArray& lines) const
    {
        return env.writeFile(QStringLiteral("Decks/") + name, "[Quorvane]\r\nIntroAudio=\r\n" + lines);
    }
    void open(const QString& deck) { main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck}); }
    // Opens the deck and the editor on its first pair; the window becomes the
    // active one, so that the focus moves as it does for the user.
    TFEditor* edit(const QString& deck)
    {
        open(deck);
        main->EditFileInQVClick();
        QApplication::processEvents();
        return main->FEditor;
    }

    // The same with an editor whose store works (StoringEditor).
    class StoringEditor* editStored(const QByteArray& lines);

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

#include "deck/DeckDocuments.h"
#include "editor/AnswerPage.h"
#include "editor/EditorPanel.h"
#include "editor/QuestionPage.h"
#include "richview/RichEdit.h"

#include <QToolButton>

#include <QApplication>
#include <QKeyEvent>

// A deck of seven pairs, one of each kind and then some: categories Math and
// MATH, hints, comments, choices with an answer code of two choices.
inline QByteArray KindsDeck()
{
    return "Q1=<NAM>Math%What is 2+2?\r\nA1=Four\r\n"
           "Q2=<NAM>Colours<MC1>red<MC2>green<MC3>blue%Which colours are warm?\r\nA2=<FIB>50%Red and blue\r\n"
           "Q3=<MC1>TrueFalse Pair%The sky is blue.\r\nA3=<FIB>A\r\n"
           "Q4=<MC1>YesNo Pair%Is water dry?\r\nA4=<FIB>N\r\n"
           "Q5=<FIB>%The capital of France is ...\r\nA5=<MC1>Paris<MC2>PARIS\r\n"
           "Q6=<FCO>%Name two primary colours\r\nA6=<MC1>red<MC2>blue<HC1>Any two will do%\r\n"
           "Q7=<NAM>MATH<HC1>Think<HC2>Count them%How many legs has a cat?\r\nA7=<HC1>Cats have four%Four\r\n";
}

// Numbered standard pairs.
inline QByteArray NumberedPairs(int pairs)
{
    QByteArray lines;
    for (int n = 1; n <= pairs; ++n) {
        const QByteArray number = QByteArray::number(n);
        lines += "Q" + number + "=Question " + number + "\r\nA" + number + "=Answer " + number + "\r\n";
    }
    return lines;
}

// Keys as the user presses them.
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void TypeText(QWidget* target, const QString& text)
{
    for (const QChar c : text)
        PressKey(target, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// Replaces the box's content as the user would by selecting all and typing.
inline void Retype(richview::RichEdit* box, const QString& text)
{
    box->selectAll();
    box->textCursor().insertText(text);
}

// An editor whose store writes the two texts of the shown pair into its row
// and whose add-at-end appends an empty row, as the storing of pairs does;
// it records every store and can refuse them.
class StoringEditor : public TFEditor {
public:
    using TFEditor::TFEditor;

    bool SavePair(int mode) override
    {
        modes.push_back(mode);
        if (!acceptStores)
            return false;
        rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
        const int row = Deck().CurrentPairNo - 1;
        table.setCellText(row, pcQText, Question->QMemo->toPlainText(), 1);
        table.setCellText(row, pcAText, Answer->AMemo->toPlainText(), 2);
        return true;
    }

    void BBAddAtEndClick() override
    {
        TDeckSession& deck = Deck();
        EditorState().AddingPair = true;
        if (EditorState().PairEdited && !SavePair(0))
            return;
        rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
        table.InsertRows(table.RowCount(), 1);
        deck.PairCount += 1;
        deck.CurrentPairNo = deck.PairCount;
        Redisplay();
        TPanel1->BBUp->setEnabled(false);
        TPanel1->BBEnd->setEnabled(false);
    }

    std::vector<int> modes;
    bool acceptStores = true;
};

inline StoringEditor* EditorFixture::editStored(const QByteArray& lines)
{
    open(writeDeck(QStringLiteral("Stored.qzs"), lines));
    auto* editor = new StoringEditor(main.get());
    main->FEditor = editor;
    main->EditFileInQVClick();
    QApplication::processEvents();
    return editor;
}
