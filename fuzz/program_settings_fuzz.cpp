// Arbitrary bytes as the program settings file: what reads must, once written
// back as closing the main window writes it, read again as the same settings
// and write again to the same bytes.
#include "FuzzDeck.h"
#include "shell/AppSettings.h"

namespace {

QByteArray readAndWrite(FuzzDeck& fuzz, TProgramSettings& read)
{
    ResetProgramSettings();
    ReadProgramSettings(false);
    read = ProgramSettings();
    WriteClosingSettings();
    return fuzz.read(Globals().IniFile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzDeck fuzz;
    fuzz.reset();
    // The default skin as the program ships it.
    QDir().mkpath(fuzz.path(QStringLiteral("Shared/Skins")));
    fuzz.write(fuzz.path(QStringLiteral("Shared/Skins/Blue Glow.skn")), "");
    fuzz.write(Globals().IniFile, QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    TProgramSettings first;
    TProgramSettings second;
    const QByteArray written = readAndWrite(fuzz, first);
    const QByteArray again = readAndWrite(fuzz, second);
    fuzzCheck(second == first, "the written settings read back the same");
    fuzzCheck(again == written, "settings written again give the same bytes");
    return 0;
}
