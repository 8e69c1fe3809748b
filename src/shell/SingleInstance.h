#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Deciding at start whether this copy of the program may run beside a copy
// that is already running. The copies talk through a local socket: a later
// copy asks, the running copy answers.

namespace instance {
// Requests.
inline const QByteArray Status = QByteArrayLiteral("status"); // answered with Studying or Idle
inline const QByteArray Activate = QByteArrayLiteral("activate"); // bring the window forward; Done
inline const QByteArray Close = QByteArrayLiteral("close"); // close the deck and end; Closed or Refused
// Replies.
inline const QByteArray Studying = QByteArrayLiteral("studying"); // a question or answer window is shown
inline const QByteArray Idle = QByteArrayLiteral("idle");
inline const QByteArray Done = QByteArrayLiteral("done");
inline const QByteArray Closed = QByteArrayLiteral("closed"); // the copy has closed and is ending
inline const QByteArray Refused = QByteArrayLiteral("refused"); // it stays (unsaved edits, a load, the editor)
} // namespace instance

struct TOtherCopy {
    bool found = false;
    bool studying = false;
};

enum class TStartStep {
    Start, // no other copy
    AskRunAnother, // several copies allowed: the user decides
    CloseOther, // started with a deck while the other copy studies: it is asked to close
    RefuseEditMode, // the other copy is not studying (editing, or no deck): it keeps going
    Refuse, // this copy ends and the other one comes forward
};

TStartStep FirstStartStep(const TOtherCopy& other, int allowMulti, bool startedWithDeck);

// How this copy reaches the running ones.
class TOtherCopyLink {
public:
    virtual ~TOtherCopyLink() = default;
    // The other copies running now.
    virtual QStringList copies() = 0;
    // The copy's reply, or nothing when it does not answer; waitMs < 0 waits while the copy is there.
    virtual std::optional<QByteArray> ask(const QString& copy, const QByteArray& request, int waitMs) = 0;
};

// The copies of one user, each answering on its own socket in one folder.
class TSocketLink final : public TOtherCopyLink {
public:
    // The folder of the sockets and this copy's own socket there.
    TSocketLink(QString folder, QString own);
    // Looks for the running copies; copies() tells what this found.
    void FindCopies();
    QStringList copies() override { return m_copies; }
    std::optional<QByteArray> ask(const QString& copy, const QByteArray& request, int waitMs) override;

private:
    QString m_folder;
    QString m_own;
    QStringList m_copies;
};

// The main block's check: asks the running copies, records "IAmFirst" in the
// settings file, and asks the user or another copy as the case needs. True
// when this copy goes on to start.
bool SingleInstanceCheck(const QStringList& arguments, const QString& iniFile, TOtherCopyLink& link);
