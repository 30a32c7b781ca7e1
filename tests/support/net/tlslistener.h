#pragma once
// A TCP listener that turns every accepted connection into a server-side TLS
// socket with the CA's server certificate, for the stand-in servers. Each
// socket is a child of the listener, deletes itself when the peer goes, and
// is aborted on a TLS error; onSocket sees it before the handshake starts.
#include "testca.h"

#include <QSslSocket>
#include <QTcpServer>

#include <functional>

class TlsListener : public QTcpServer {
public:
    TlsListener(const TestCa& ca, std::function<void(QSslSocket*)> onSocket, QObject* parent = nullptr);
    // Off: the sockets stay unencrypted (plain HTTP). Set before listening.
    void setEncrypted(bool encrypted) { m_encrypted = encrypted; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    std::function<void(QSslSocket*)> m_onSocket;
    bool m_encrypted = true;
};
