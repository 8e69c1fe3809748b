// Every archive operation once, in a program of its own, for the tests of
// when the zip library loads. It is run as: qv_zip_child ARCHIVE, and prints
// whether the library was loaded at start, what each operation gave and
// whether it is loaded at the end.

#include "platform/ZipArchive.h"

#include <QFile>

#include <dlfcn.h>

#include <cstdio>

namespace {

const char* loaded()
{
    void* handle = dlopen("libzip.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return "not loaded";
    dlclose(handle);
    return "loaded";
}

const char* outcome(bool ok)
{
    return ok ? "ok" : "nothing";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::printf("start: %s\n", loaded());
    const QString path = QFile::decodeName(argv[1]);
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    std::printf("openFile: %s\n", outcome(platform::ZipReader::openFile(path) != nullptr));
    std::printf("openBytes: %s\n", outcome(platform::ZipReader::openBytes(bytes) != nullptr));
    std::printf("makeZip: %s\n", outcome(platform::makeZip({{QStringLiteral("A.TXT"), QByteArray("a")}}, QString()).has_value()));
    std::printf("end: %s\n", loaded());
    return 0;
}
