/*
 * Lets copies of the program find and talk to each other over local sockets. instanceFolder makes
 * a user-only folder named from a hash of the key, each copy listens there through InstanceServer,
 * and runningInstances probes the other sockets in it. askInstance connects, writes one request
 * line and waits in a nested event loop, via waitOn, for one reply line. The server reads the
 * line, runs the handler, writes the reply, disconnects and then emits answered.
 */
#include "platform/gui/LocalInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace platform {
namespace {

// A line with no newline that grows past this many bytes ends the wait in askInstance and gets the
// connection aborted in serve.
constexpr qsizetype MaxLine = 256;
constexpr int ConnectWaitMs = 1000;

// Runs a local event loop until done() holds, the socket goes away or the time is up.
template <typename Done> void waitOn(QLocalSocket& socket, int waitMs, Done done)
{
    // A missing server is reported at once, before the loop could hear of it.
    if (done() || socket.state() == QLocalSocket::UnconnectedState)
        return;
    // The loop quits on connection, disconnection, error or timeout, and on readyRead only once
    // done() holds; with waitMs below zero no timer starts, so only the socket ends the wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::connected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    if (waitMs >= 0)
        timer.start(waitMs);
    loop.exec();
}

} // namespace

QString instanceServerName(const QString& key)
{
    // SHA-1 in hex, cut to 16 characters, gives a name of the same length for any key.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("quorvane-") + QString::fromLatin1(hash);
}

QString instanceFolder(const QString& key)
{
    // The runtime folder is the user's alone and emptied at logout, as sockets should be.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // With no runtime location, the key itself is used as the base path.
    if (base.isEmpty())
        base = key;
    const QString folder = QDir(base).filePath(instanceServerName(key));
    QDir().mkpath(folder);
    // Owner-only read, write and search, so other users can neither list nor reach the sockets
    // inside.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

QStringList runningInstances(const QString& folder, const QString& own)
{
    QStringList running;
    // QDir::System lists socket entries; regular files and the own socket are skipped, so only the
    // other sockets are probed.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString socketPath = entry.absoluteFilePath();
        if (socketPath == own || entry.isFile())
            continue;
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        // A refused connection means no copy listens behind the socket any more, so it is removed;
        // any other failure, such as the timeout, leaves it in place and uncounted.
        if (probe.waitForConnected(ConnectWaitMs))
            running.append(socketPath);
        else if (probe.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(socketPath);
    }
    return running;
}

std::optional<QByteArray> askInstance(const QString& name, const QByteArray& request, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    // If the connection already failed at once, waitOn returns without entering its loop.
    waitOn(socket, ConnectWaitMs, [&] { return socket.state() == QLocalSocket::ConnectedState; });
    if (socket.state() != QLocalSocket::ConnectedState)
        return std::nullopt;
    // The newline ends the request; flush pushes it out now, since no event loop runs before the
    // wait.
    socket.write(request + '\n');
    socket.flush();
    QByteArray received;
    // Appends whatever has arrived and reports done at a newline or once more than MaxLine bytes
    // have come without one.
    const auto lineComplete = [&] {
        received += socket.readAll();
        return received.contains('\n') || received.size() > MaxLine;
    };
    waitOn(socket, waitMs, lineComplete);
    // Run once more after the wait to collect bytes that came with a disconnect or just before the
    // timeout.
    lineComplete();
    // For "ok\nxy" the reply is "ok"; bytes after the first newline are dropped, and no newline at
    // all gives nothing.
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return std::nullopt;
    return received.left(end);
}

InstanceServer::InstanceServer(Handler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    // Only the same user may connect to the socket.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // Drains every pending connection; each socket deletes itself after disconnecting, and
        // each readyRead calls serve again until a whole line is there.
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    });
}

bool InstanceServer::listen(const QString& name)
{
    // Listening with access options replaces whatever socket has the name, so
    // whether a live copy is there is asked first.
    QLocalSocket probe;
    probe.connectToServer(name);
    // A copy answered, so its socket is left alone and listening fails.
    if (probe.waitForConnected(ConnectWaitMs))
        return false;
    QLocalServer::removeServer(name);
    return m_server.listen(name);
}

void InstanceServer::serve(QLocalSocket* socket)
{
    // A partial line waits for more data, unless more than MaxLine bytes have piled up without a
    // newline.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxLine)
            socket->abort();
        return;
    }
    const QByteArray request = socket->readLine(MaxLine).trimmed();
    // The handler may wait for the user (a close asks about unsaved edits);
    // the asking copy may give up meanwhile.
    QPointer<QLocalSocket> guard(socket);
    const QByteArray reply = m_handler(request);
    if (guard && guard->state() == QLocalSocket::ConnectedState) {
        guard->write(reply + '\n');
        guard->flush();
        // Waits for the reply to leave before disconnecting.
        guard->waitForBytesWritten(ConnectWaitMs);
        guard->disconnectFromServer();
    }
    // Emitted whether or not the reply could be written.
    emit answered(request, reply);
}

} // namespace platform
