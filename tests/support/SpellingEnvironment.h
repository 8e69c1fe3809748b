#pragma once

#include "deck/Globals.h"
#include "richview/SpellingService.h"
#include "support/SpellingFixtures.h"
#include "support/TestEnvironment.h"

// A fresh spell checker whose only dictionary is the small test one in the
// shared folder's "dictionaries"; the system's dictionaries are not looked at.
// Boxes that check live must be gone before it ends.
class SpellingEnvironment {
public:
    explicit SpellingEnvironment(const TestEnvironment& env, bool withDictionary = true)
    {
        Globals().SharedFolder = env.path(QStringLiteral("Shared"));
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
    ~SpellingEnvironment() { richview::ResetSpelling(); }
    SpellingEnvironment(const SpellingEnvironment&) = delete;
    SpellingEnvironment& operator=(const SpellingEnvironment&) = delete;
};
