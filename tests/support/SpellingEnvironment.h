#pragma once

#include "deck/Globals.h"
#include "richview/SpellingService.h"
#include "support/SpellingFixtures.h"
#include "support/TestEnvironment.h"

// A fresh spell checker whose only dictionary is the small test one in the
// shared folder's "dictionaries" (folders under the test's root unless the
// program has set them); the system's dictionaries are not looked at. Boxes
// that check live must be gone before it ends.
class SpellingEnvironment {
public:
    explicit SpellingEnvironment(const TestEnvironment& env, bool withDictionary = true)
        : m_shared(Globals().SharedFolder)
        , m_myFiles(Globals().MyFilesFolder)
    {
        if (Globals().SharedFolder.isEmpty())
            Globals().SharedFolder = env.path(QStringLiteral("Shared"));
        if (Globals().MyFilesFolder.isEmpty())
            Globals().MyFilesFolder = env.path(QStringLiteral("My Files"));
        if (withDictionary) {
            spelltest::writeDictionary(Globals().SharedFolder + QStringLiteral("/dictionaries"));
            spelltest::writeThesaurus(Globals().SharedFolder + QStringLiteral("/dictionaries"), QStringLiteral("xx_TEST"),
                {{QStringLiteral("quick"),
                    {{QStringLiteral("(adj)"), QStringLiteral("fast (similar term)"), QStringLiteral("speedy")}}}});
            spelltest::writeBytes(
                Globals().SharedFolder + QStringLiteral("/dictionaries/Autocorrect.adu"), "teh=the\nwrold=world\n");
        }
        richview::ResetSpelling();
        richview::Spelling().SystemFolders = {};
    }
    ~SpellingEnvironment()
    {
        richview::ResetSpelling();
        Globals().SharedFolder = m_shared;
        Globals().MyFilesFolder = m_myFiles;
    }
    SpellingEnvironment(const SpellingEnvironment&) = delete;
    SpellingEnvironment& operator=(const SpellingEnvironment&) = delete;

private:
    QString m_shared;
    QString m_myFiles;
};
