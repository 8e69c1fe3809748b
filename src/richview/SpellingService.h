#pragma once

#include "platform/Speller.h"
#include "richview/SpellingWorker.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace richview {

class LiveSpelling;

// The spell checker of the editors, its configuration and its files, and the
// boxes it checks live. One instance for the run, reached through Spelling();
// tests start from a fresh one with ResetSpelling() once their boxes are gone.
//
// Files: the configuration "speller.ini" (section "Quorvane") and the known
// typos "Autocorrect.adu" in the shared folder's "dictionaries", the user's own
// words in "Autocorrect.adu" of the user's files folder. Dictionaries are found
// in the shared folder's "dictionaries" and then where the system keeps them.
class TSpellingService {
public:
    TSpellingService();
    ~TSpellingService();
    TSpellingService(const TSpellingService&) = delete;
    TSpellingService& operator=(const TSpellingService&) = delete;

    // Where the system's dictionaries are looked for (tests give their own).
    QStringList SystemFolders = platform::systemDictionaryFolders();

    QString DictionaryFolder() const;
    QString ConfigFile() const;
    QString SharedWordList() const;
    QString UserWordList() const;
    std::vector<platform::SpellDictionary> Installed() const;

    // Reads the configuration and loads its language, the first time only.
    // Without a dictionary for it the user is told once, and every word passes.
    void EnsureLoaded();
    const platform::SpellerOptions& Options() const { return m_options; }
    // The checker, loaded on first use.
    platform::Speller& Speller()
    {
        EnsureLoaded();
        return m_speller;
    }

    // The configuration dialog; the options chosen are written, their
    // language loaded and every live box checked again. False on Cancel.
    bool Configure();
    // Takes the options and writes them; false (after a message) when the
    // file could not be written: they then last the run.
    bool SetOptions(const platform::SpellerOptions& options);

    // Accepts the word from now on, or for this run, and takes its underline
    // away in every box.
    void AddWord(const QString& word);
    void IgnoreWord(const QString& word);

    // The live boxes and the checking thread.
    int Register(LiveSpelling* box);
    void Unregister(int id);
    void Forget(int id);
    void Post(SpellingWorker::Job job);
    // Draws the box's marks once the answers that have come are all taken.
    void DrawLater(int id);
    // Every live box checked afresh, on or off as the options say.
    void RecheckAll();
    // Returns when every paragraph sent has been checked and its marks drawn.
    void WaitForLiveChecks();

private:
    void Load();
    void Deliver(SpellingWorker::Result result);
    void ValidateWord(const QString& word);

    platform::Speller m_speller;
    platform::SpellerOptions m_options;
    bool m_loaded = false;
    std::optional<QString> m_reportedMissing; // the language last reported as not installed
    QHash<int, LiveSpelling*> m_boxes;
    int m_nextBoxId = 1;
    // Answers of the checking thread arrive here, on the user-interface thread.
    std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<SpellingWorker> m_worker;
};

TSpellingService& Spelling();
void ResetSpelling();

} // namespace richview
