// Arbitrary bytes as the program settings file: what reads must, once written
// back as closing the main window writes it, read again as the same settings
// and write again to the same bytes.
#include "FuzzDeck.h"
#include "deck/ProgramSettings.h"
#include "shell/AppSettings.h"

namespace {

// The program as it starts with these settings, and the settings as it
// writes them when its main window closes.
QByteArray readAndWrite(const QByteArray& content, TProgramSettings& read)
{
    const TProgramIniScope file(content);
    ResetProgramSettings();
    ReadProgramSettings(false);
    read = ProgramSettings();
    WriteClosingSettings();
    return file.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzDeck fuzz;
    fuzz.begin();
    TProgramSettings first;
    TProgramSettings second;
    const QByteArray written = readAndWrite(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), first);
    const QByteArray again = readAndWrite(written, second);
    fuzzCheck(second == first, "the written settings read back the same");
    fuzzCheck(again == written, "settings written again give the same bytes");
    return 0;
}
