#pragma once

#include "platform/SpellingWords.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// The spell checker and thesaurus: Hunspell dictionaries and MyThes thesauri
// as the system's packages install them, the program's own word lists, and
// the checker's configuration file.
namespace platform {

// A language whose dictionary was found: its code ("en_US") and its files.
struct SpellDictionary {
    QString language;
    QString affFile;
    QString dicFile;
    QString thesaurusIndex; // empty when the language has no thesaurus
    QString thesaurusData;
};

// The dictionaries in the folders, by language; a language found in an
// earlier folder is not taken again from a later one.
std::vector<SpellDictionary> findDictionaries(const QStringList& folders);
// Where the system's packages put Hunspell dictionaries and MyThes thesauri.
QStringList systemDictionaryFolders();
// "English (United States)" for "en_US"; the code itself when unknown.
QString languageDisplayName(const QString& language);

// The checker's configuration, one section of its settings file.
struct SpellerOptions {
    QString Language; // empty: the user's locale's, when installed
    bool LiveSpelling = true;
    bool LiveCorrect = true;
    bool SkipInternet = true;
    bool SkipAbbreviations = true;
    bool ReportRepeated = true;
    SpellingWordOptions wordOptions() const { return {SkipInternet, SkipAbbreviations}; }
    bool operator==(const SpellerOptions&) const = default;
};
// The yes-or-no options by the names the settings file and the options dialog give them.
struct SpellerFlag {
    QStringView name;
    bool SpellerOptions::*flag;
};
std::span<const SpellerFlag> spellerFlags();
SpellerOptions readSpellerOptions(const QString& file, const QString& section);
bool writeSpellerOptions(const QString& file, const QString& section, const SpellerOptions& options);

// The language to use: the one asked for, else the user's locale's, else
// English (United States), else the first found; empty when none is installed.
QString chooseLanguage(const QString& wanted, const std::vector<SpellDictionary>& installed);

struct ThesaurusMeaning {
    QString meaning;
    QStringList synonyms;
};

// A word list of the program's own, UTF-8 text: each line a word taken as
// spelled right, or "typo=correction" for a typo corrected as it is typed.
struct WordList {
    QStringList words;
    QHash<QString, QString> corrections;
    static WordList parse(const QByteArray& bytes);
};

// Safe to use from several threads: the live checking asks isAcceptable on
// its own thread while the windows ask for suggestions and add words.
class Speller {
public:
    Speller();
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // Takes the language's dictionary (and its thesaurus, when it has one);
    // false when its files cannot be read. Without a dictionary every word is
    // acceptable and nothing is suggested.
    bool load(const SpellDictionary& dictionary);
    void unload();
    bool hasDictionary() const;
    bool hasThesaurus() const;
    QString language() const;

    // A list whose words and corrections are taken, never written.
    void addWordList(const QString& path);
    // The user's own list: read now, and where added words are written.
    void setUserWordList(const QString& path);

    bool isAcceptable(QStringView word) const;
    QStringList suggestions(const QString& word) const;
    // The correction of a known typo; empty when the word is none. A typo
    // typed with a capital gets its correction with one.
    QString autoCorrection(const QString& word) const;
    // Accepts the word from now on and writes it into the user's list; false
    // when the list could not be written (the word is accepted for this run).
    bool addWord(const QString& word);
    // Accepts the word for the rest of the run.
    void ignoreWord(const QString& word);
    std::vector<ThesaurusMeaning> meanings(const QString& word) const;

    // Changes whenever a word's verdict may have changed, so that remembered
    // verdicts can be dropped.
    quint64 generation() const { return m_generation.load(); }

private:
    struct Engine;
    void takeWords(const WordList& list);
    bool spellLocked(QStringView word) const;

    mutable std::mutex m_lock;
    std::unique_ptr<Engine> m_engine;
    QStringList m_addedWords; // taken into every dictionary loaded
    QSet<QString> m_ignored;
    QHash<QString, QString> m_corrections;
    QString m_userWordList;
    std::atomic<quint64> m_generation{1};
};

} // namespace platform
