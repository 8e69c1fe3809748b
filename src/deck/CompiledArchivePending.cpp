#include "deck/DeckLoad.h"

#include "deck/DeckSession.h"
#include "platform/Prompt.h"

// Compiled study and test archives are not read yet: the loader's call ends
// in the archive path's own failure, with the learner told why.
bool UnpackCompiledFile()
{
    platform::showMessage(QStringLiteral("Compiled File"),
        Deck().SourceFile + QStringLiteral(" is a compiled study or test file, which this version of Quorvane cannot open yet."),
        platform::MsgButtons::OK, platform::MsgIcon::Error);
    return false;
}
