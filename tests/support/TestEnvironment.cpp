/*
 * Installs a fake clock and seeded random source as the platform's for one test's lifetime and
 * roots special folders in a temporary directory; the destructor puts back the previous clock and
 * random source and clears the rest.
 */
#include "support/TestEnvironment.h"

#include "platform/CodePage.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FakeClock::FakeClock(QDateTime start)
    : m_now(std::move(start))
{
}

void FakeClock::advanceMs(qint64 ms)
{
    m_now = m_now.addMSecs(ms);
    // The monotonic count moves by the same amount as wall time (advanceMs(1500) adds 1.5 s to
    // both), while set() moves only wall time.
    m_monotonic += ms;
}

TestEnvironment::TestEnvironment()
    : m_previousClock(platform::setClock(&clock))
    , m_previousRandom(platform::setRandomSource(&random))
{
    platform::setSpecialFolderRoot(m_root.path());
    const platform::LocaleInfo conventions;
    platform::setLocaleInfo(&conventions);
    platform::setSystemCodePage(0);
}

TestEnvironment::~TestEnvironment()
{
    platform::setLocaleInfo(nullptr);
    platform::setSystemCodePage(0);
    platform::setSpecialFolderRoot({});
    // Restores in the reverse order of installation.
    platform::setRandomSource(m_previousRandom);
    platform::setClock(m_previousClock);
}

QString TestEnvironment::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    // If opening fails, nothing is written but the path is still returned.
    if (out.open(QIODevice::WriteOnly))
        out.write(content);
    return file;
}

QByteArray TestEnvironment::readFile(const QString& path)
{
    QFile in(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}
