#pragma once
// The local image-upload tool: it listens on the loopback host, takes the
// image from the clipboard when it gets an empty POST on "/upload", and
// answers {"success": true, "result": ["<link>"]}.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace ImageUpload {

constexpr quint16 kDefaultPort = 36677;
// How long a capture waits for the tool's answer.
constexpr int kDefaultTimeoutMs = 5000;

// The tool's port: deploy.ini's "imageUploadPort", else 36677.
quint16 port();
// Always the loopback host: only the port is configurable.
QUrl url(quint16 port);
// The link in the tool's answer; empty (and logged) for anything but success.
QString linkFromReply(const QByteArray& body);
// What goes on the clipboard: the link, as a Markdown image when asked. A
// failed upload gives empty text, never an empty Markdown image.
QString clipboardText(const QString& link, bool markdown);

}
