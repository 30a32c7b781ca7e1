/*
 * Wraps each accepted connection in a QSslSocket, passes it to the callback and, unless encryption
 * is off, starts the server side of the handshake.
 */
#include "tlslistener.h"

#include <utility>

TlsListener::TlsListener(const TestCa& ca, std::function<void(QSslSocket*)> onSocket, QObject* parent)
    : QTcpServer(parent)
    , m_certificate(ca.serverCertificate())
    , m_key(ca.serverKey())
    , m_onSocket(std::move(onSocket))
{
}

void TlsListener::incomingConnection(qintptr descriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Whoever takes over a socket must cut this connection first.
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    if (!m_encrypted) {
        m_onSocket(socket);
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setProtocol(QSsl::TlsV1_2OrLater);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);  // clients show no certificate
    connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), socket,
            [socket] { socket->abort(); });
    // The callback must not delete the socket, which is used again on the next line.
    m_onSocket(socket);
    socket->startServerEncryption();
}
