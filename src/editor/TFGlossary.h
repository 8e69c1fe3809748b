#pragma once

#include "editor/GlossaryStore.h"
#include "shell/TFPVChar.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QRadioButton;
class FormatToolBar;
namespace platform {
class QtPrompt;
}
namespace richview {
class RichEdit;
}

// "Program or Edit Glossary Buttons": holds the glossary for the whole run and
// edits one side of one set at a time in ten entry boxes. Created once at
// start-up; shown modally only from the editor's "Edit Buttons..." buttons.
class TFGlossary : public QDialog {
    Q_OBJECT
public:
    // Reads the glossary file (FormCreate); the main window gives the font.
    explicit TFGlossary(QWidget* mainWindow = nullptr);
    ~TFGlossary() override;

    void FormCreate();
    // Runs FormShow, then the window modally; the modal result.
    int ShowModal();
    void FormShow();
    void FormHide();

    // Reads the glossary file again and fills the entry boxes with a set of
    // the side being edited.
    void LoadNewGlossarySet(int set);
    // Stores the boxes into the set being edited and writes the file.
    void SaveCurrentGlossarySettings();
    void RBUseGSet1Click(int set);
    void BBOKClick();
    void EG1Exit(richview::RichEdit* box);
    // The character inserter, in the font of the side being edited.
    void InsertSymbolClick();

    // GlossaryTable and the entries behind the buttons.
    const TGlossaryStore& Glossary() const { return m_store; }

    // The character inserter, created after this window.
    QPointer<TFPVChar> CharacterInserter;

    int GlossaryEditSet = 1;
    bool GlossarySetModified = false;
    bool GlossaryQuestionSide = true;

    // The controls, made by the first FormShow.
    FormatToolBar* ToolBar = nullptr;
    std::array<richview::RichEdit*, 10> EG{}; // EG1-EG10
    std::array<QRadioButton*, 9> RBUseGSet{}; // RBUseGSet1-RBUseGSet9
    QCheckBox* CBGlossaryPasteSpecial = nullptr;
    QRadioButton* RBUseNumbers = nullptr;
    QRadioButton* RBUseFirstCharacter = nullptr;
    QRadioButton* RBUseFirstTwoChars = nullptr;
    QPushButton* BBOK = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void ApplySideLook();
    // Says once why the file could not be read, until it reads again.
    void ReportRead(TGlossaryRead read, bool atStart);
    void GiveBackCharacterInserter();
    richview::RichEdit* FocusedEntryBox() const;

    QWidget* m_mainWindow;
    // Whose the character inserter is while this window has it.
    QPointer<QWidget> m_inserterOwner;
    TGlossaryStore m_store;
    bool m_readProblemTold = false;
};

// Lets the editor show the window modally (the prompt dialog "TFGlossary",
// argument "QuestionSide"); answers the modal result.
void RegisterGlossaryDialog(platform::QtPrompt& prompt, TFGlossary& window);
