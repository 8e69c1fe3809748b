#pragma once

#include "platform/Prompt.h"
#include "platform/Speller.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {

class QtPrompt;

// The word to put in place of a thesaurus entry: "fast (similar term)" gives "fast".
QString SynonymText(const QString& entry);

// "Spelling": one misspelled or repeated word and what to do with it.
class TSpellingDialog : public QDialog {
    Q_OBJECT
public:
    TSpellingDialog(const QString& word, const QStringList& suggestions, bool repeated, QWidget* parent = nullptr);

    QLineEdit* EWord = nullptr;
    QLineEdit* EChangeTo = nullptr;
    QListWidget* LSuggestions = nullptr;
    QPushButton* BIgnore = nullptr;
    QPushButton* BIgnoreAll = nullptr;
    QPushButton* BChange = nullptr;
    QPushButton* BChangeAll = nullptr;
    QPushButton* BAdd = nullptr;
    QPushButton* BCancel = nullptr;

    DialogResult Answer() const { return m_answer; }

private:
    void Choose(int answer);
    DialogResult m_answer;
};

// "Thesaurus": meanings and synonyms of a word; any word can be looked up.
class TThesaurusDialog : public QDialog {
    Q_OBJECT
public:
    using Lookup = std::function<std::vector<ThesaurusMeaning>(const QString&)>;
    TThesaurusDialog(const QString& word, Lookup lookup, QWidget* parent = nullptr);

    QLineEdit* ELookedUp = nullptr;
    QPushButton* BLookUp = nullptr;
    QListWidget* LMeanings = nullptr;
    QListWidget* LSynonyms = nullptr;
    QLineEdit* EReplaceWith = nullptr;
    QPushButton* BReplace = nullptr;
    QPushButton* BCancel = nullptr;

    void LookUp();

private:
    void ShowMeaning(int row);
    Lookup m_lookup;
    std::vector<ThesaurusMeaning> m_meanings;
};

// "Spell Checker Options": the language among those installed and the options.
class TSpellerOptionsDialog : public QDialog {
    Q_OBJECT
public:
    TSpellerOptionsDialog(const QStringList& languages, const QVariantMap& values, QWidget* parent = nullptr);

    QComboBox* CBLanguage = nullptr;
    QCheckBox* CBLiveSpelling = nullptr;
    QCheckBox* CBLiveCorrect = nullptr;
    QCheckBox* CBSkipInternet = nullptr;
    QCheckBox* CBSkipAbbreviations = nullptr;
    QCheckBox* CBReportRepeated = nullptr;

    QVariantMap Values() const;
};

// Shows the three dialogs for their prompts; the thesaurus looks words up
// through the function given.
void RegisterSpellingDialogs(QtPrompt& prompt, TThesaurusDialog::Lookup lookup);

} // namespace platform
