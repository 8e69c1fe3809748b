#pragma once

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "deck/SelectionPools.h"
#include "platform/SaveFile.h"
#include "shell/SingleInstance.h"
#include "support/ScriptedPrompt.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>

#include <deque>

#include <unistd.h>

// The test environment with fresh run-wide state of the shell: every special
// folder, the installed data folder and the program settings file lie under
// the temporary root.
class ShellTestEnvironment : public TestEnvironment {
public:
    ShellTestEnvironment() { resetState(); }
    ~ShellTestEnvironment()
    {
        resetState();
        qApp->setStyleSheet(QString());
        // Opening a deck makes its folder the current one.
        QDir::setCurrent(m_startFolder);
    }

    QString appData() const { return path(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120")); }
    QString iniFile() const { return appData() + QStringLiteral("/QUORVANE.INI"); }
    QString shared() const { return path(QStringLiteral("CommonDocuments/Shared Quorvane Files")); }
    QString myFiles() const { return path(QStringLiteral("PersonalDocuments/My Quorvane Files")); }
    QString installed() const { return path(QStringLiteral("InstalledData")); }

    // A settings file as a user's earlier runs left it; CR LF line ends.
    void writeSettings(const QStringList& lines) const
    {
        writeFile(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI"),
            (QStringLiteral("[QUORVANE]\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    QByteArray settings() const { return readFile(iniFile()); }

    // A plain deck of numbered standard pairs, CR LF ended.
    static QByteArray plainDeck(int pairs)
    {
        QByteArray bytes = "[Quorvane]\r\nIntroAudio=\r\n";
        for (int n = 1; n <= pairs; ++n) {
            const QByteArray number = QByteArray::number(n);
            bytes += "Q" + number + "=Question " + number + "\r\nA" + number + "=Answer " + number + "\r\n";
        }
        return bytes;
    }

    // Run-wide state as a fresh start of the program has it.
    static void resetState()
    {
        ResetGlobals();
        ResetProgramSettings();
        ResetDeck();
        ResetSetUp();
        ResetDeckDocuments();
        ResetSelection();
        platform::setRecoveryFolder({});
    }

private:
    QString m_startFolder = QDir::currentPath();
};

// The rights of a plain user while the scope lives, so that file permissions
// hold also when the tests run as root: the effective user becomes "nobody"
// after the files under the root are handed to it.
class PlainUserRights {
public:
    explicit PlainUserRights(const QString& root)
    {
        if (geteuid() != 0)
            return;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        bool handed = chown(QFile::encodeName(root).constData(), Nobody, Nobody) == 0;
        while (it.hasNext())
            handed = lchown(QFile::encodeName(it.next()).constData(), Nobody, Nobody) == 0 && handed;
        m_dropped = handed && setegid(Nobody) == 0 && seteuid(Nobody) == 0;
    }
    ~PlainUserRights()
    {
        if (m_dropped && seteuid(0) == 0)
            m_dropped = setegid(0) != 0;
    }
    PlainUserRights(const PlainUserRights&) = delete;
    PlainUserRights& operator=(const PlainUserRights&) = delete;

private:
    static constexpr uid_t Nobody = 65534;
    bool m_dropped = false;
};

// Running copies as a later copy sees them: scripted replies, and the requests they got.
class FakeOtherCopy final : public TOtherCopyLink {
public:
    QStringList copies() override { return running; }
    std::optional<QByteArray> ask(const QString& copy, const QByteArray& request, int waitMs) override
    {
        asked.push_back(request);
        askedCopies.push_back(copy);
        waits.push_back(waitMs);
        if (replies.empty())
            return std::nullopt;
        std::optional<QByteArray> reply = replies.front();
        replies.pop_front();
        return reply;
    }
    QStringList running;
    std::deque<std::optional<QByteArray>> replies;
    std::vector<QByteArray> asked;
    QStringList askedCopies;
    std::vector<int> waits;
};
