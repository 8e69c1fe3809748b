#pragma once

#include "platform/Clock.h"
#include "platform/LocaleInfo.h"
#include "platform/RandomSource.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <random>

// A clock that stands still until a test moves it.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)));
    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return m_monotonic; }
    void set(const QDateTime& now) { m_now = now; }
    void advanceMs(qint64 ms);

private:
    QDateTime m_now;
    qint64 m_monotonic = 0;
};

// The run-time generator with a fixed seed; reseeding keeps the sequence going
// so that a test sees the same draws on every run.
class SeededRandom final : public platform::RandomSource {
public:
    explicit SeededRandom(unsigned seed = 12345)
        : m_engine(seed)
    {
    }
    void reseed() override { }
    double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937 m_engine;
};

// Everything a test of the program needs from its surroundings: a temporary
// folder under which all special folders lie, a fake clock, a seeded random
// source and fixed locale conventions (English: month-day-year, "/", 12-hour
// clock, code page 1252).
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return m_root.path(); }
    // A path under the temporary root.
    QString path(const QString& relative) const { return m_root.filePath(relative); }
    // Writes a file under the root (creating its folder) and returns its path.
    QString writeFile(const QString& relative, const QByteArray& content) const;
    static QByteArray readFile(const QString& path);

    // Other conventions for the rest of the test.
    void setLocale(const platform::LocaleInfo& info) { platform::setLocaleInfo(&info); }

    FakeClock clock;
    SeededRandom random;

private:
    QTemporaryDir m_root;
    const platform::Clock* m_previousClock;
    platform::RandomSource* m_previousRandom;
};
