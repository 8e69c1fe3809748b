// Writes a seed corpus for fuzz_zip into the folder given: small archives as
// compiled decks and result archives come, encrypted or not.
#include "platform/ZipArchive.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

using Items = std::vector<std::pair<QString, QByteArray>>;

// Shared by the study and plain seeds; the first question names paris.jpg, which the study seed
// packs beside the source.
QByteArray deckSource()
{
    return "[Quorvane]\r\nIntroAudio=\r\nQ1=<BMP>paris.jpg%Capital of France?\r\nA1=Paris\r\nQ2=Peru?\r\nA2=Lima\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; otherwise exit code 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_zip_seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The result is not checked: a folder that could not be made shows up as failed opens, counted
    // below.
    QDir().mkpath(folder);
    const QString password = QStringLiteral("#tkW38R%");
    // Three seeds carry the archive password and two an empty QString.
    const struct {
        const char* name;
        Items items;
        QString password;
    } seeds[] = {
        {"study", {{"CAPITALS.QZS", deckSource()}, {"paris.jpg", QByteArray(300, '\xff')}, {"CAPITALS.QZG", "[QUORVANE]\r\n"}},
            password},
        {"test", {{"RIVERS.QZU", QByteArray(200, 'r')}, {"RIVERS.CFG", "[Test Options]\r\nTimeLimitEnabled=1\r\n"}}, password},
        {"result", {{"RESULT.QZR", "[Fonts]\r\nQFontName=Arial\r\n"}}, password},
        {"plain", {{"A.QZS", deckSource()}, {"sub/b.txt", "folder part"}}, QString()},
        {"repetitive", {{"B.BIN", QByteArray(5000, 'x')}}, QString()},
    };
    int failures = 0;
    for (const auto& seed : seeds) {
        const std::optional<QByteArray> bytes = platform::makeZip(seed.items, seed.password);
        QFile out(folder + u'/' + QString::fromLatin1(seed.name) + QStringLiteral(".zip"));
        // A seed fails when makeZip gives nothing, the file cannot be opened, or fewer bytes are
        // written than the archive holds.
        if (!bytes || !out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size())
            ++failures;
    }
    // Every seed is tried even after a failure; any failure makes the exit code 1.
    return failures == 0 ? 0 : 1;
}
