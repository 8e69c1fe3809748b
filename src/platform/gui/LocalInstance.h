#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A running copy of the program answers later copies on a local socket that
// only the same user can reach. A request and its reply are one line each.
namespace platform {

// The socket name for a key that is already per user (a folder in the user's home).
QString instanceServerName(const QString& key);

// The user's own folder where every running copy of the program for the key
// (a folder in the user's home) keeps its socket; created when missing.
QString instanceFolder(const QString& key);

// The sockets in the folder that a running copy answers on, the own one left
// out; sockets left behind by copies that ended are removed.
QStringList runningInstances(const QString& folder, const QString& own);

// Asks the copy listening under the name. Nothing when no copy listens or it
// goes away without answering; waitMs < 0 waits as long as the copy is there.
std::optional<QByteArray> askInstance(const QString& name, const QByteArray& request, int waitMs);

class InstanceServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QByteArray(const QByteArray& request)>;

    explicit InstanceServer(Handler handler, QObject* parent = nullptr);

    // Listens under the name. A socket left behind by a copy that ended
    // without cleaning up is taken over; one a live copy answers on is not.
    bool listen(const QString& name);

signals:
    // After the reply has been handed to the asking copy.
    void answered(const QByteArray& request, const QByteArray& reply);

private:
    void serve(class QLocalSocket* socket);

    QLocalServer m_server;
    Handler m_handler;
};

} // namespace platform
