#pragma once

#include "platform/CodePage.h"

#include <QString>

#include <memory>
#include <span>
#include <utility>

// One key of the program settings file (Globals().IniFile, section IniSection).
// The file is read on every call and rewritten on every write that changes
// it, unless a TProgramIniScope holds it for the operation.

struct TProgramIniDocument;

inline constexpr int IniAbsent = 30000;

// The file is ours on this system, not the decks': UTF-8, so that paths in
// any script survive (see platform::IniDocument for files older copies wrote).
inline constexpr int ProgramIniCodePage = platform::Utf8CodePage;

// The integer, or 30000 when the key is absent or not a number.
int ReadIniInt(const QString& key);
// The integer; an absent key takes the default, which is written back at once.
int ReadIniIntWithDefault(const QString& key, int fallback);
// At most 256 characters; empty when the key is absent.
QString ReadIniString(const QString& key);
// The whole value, or the fallback when the key is absent.
QString ReadIniValue(const QString& key, const QString& fallback);
// A write that fails is told to the learner once a run (ReportSettingsNotKept);
// the program goes on with the settings it holds.
bool WriteIniInt(const QString& key, qint64 value);
bool WriteIniString(const QString& key, const QString& text);
// Several keys (name, text) with one write, and none when the file holds
// those values already.
bool WriteIniStrings(std::span<const std::pair<QString, QString>> values);

// While one lives, the program settings file is read once for the operation
// (the settings read at start, the recent-files list, the program keys of a
// deck's settings): every read and write of it takes that document, and each
// write that changes the file is written at once. An inner scope takes the
// outer one's document.
class TProgramIniScope {
public:
    TProgramIniScope();
    // The program settings given as bytes stand in for the file while this
    // scope lives: every read and write takes them, and none reaches the disk.
    explicit TProgramIniScope(const QByteArray& content);
    ~TProgramIniScope();
    TProgramIniScope(const TProgramIniScope&) = delete;
    TProgramIniScope& operator=(const TProgramIniScope&) = delete;

    // The bytes the settings hold now.
    QByteArray bytes() const;

private:
    bool m_opened = false;
    std::shared_ptr<TProgramIniDocument> m_outer; // the scope's before this one
};
