// zym-inputprobe [--text TEXT]: a window with one focused line edit, for
// input tests to type into and select from. Reports on stdout:
//   "ready X Y W H"  the line edit's global geometry once it has the focus
//   "key 0x..."      the keysym of every key press the line edit receives
//   "text HEX"       the line edit's text (UTF-8, hex) after every change
//   "selection HEX"  the selected text (UTF-8, hex) after every change
//   "owned"          the probe owns the clipboard (after "own-clipboard")
//   "clipboard HEX WxH"  the clipboard's text (UTF-8, hex; "-" when none) and
//                    image size (0x0 when none), after "read-clipboard"
// Commands on stdin: "selectall", "focus", "quit", "own-clipboard" (puts the
// text "probe text" and a 2x2 PNG image on the clipboard), "read-clipboard".
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {
void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class KeyReporter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            say("key 0x" + QByteArray::number(key->nativeVirtualKey(), 16));
        }
        return QObject::eventFilter(watched, event);
    }
};

// Text and an image, as a program offers them after copying a picture.
void ownClipboard()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    auto* data = new QMimeData;
    data->setText(QStringLiteral("probe text"));
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
    say("owned");
}

void readClipboard()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QByteArray text = clipboard->text().toUtf8();
    QImage image = clipboard->image();
    // Its own data is a plain QMimeData, which converts nothing.
    if (image.isNull() && clipboard->mimeData())
        image = QImage::fromData(clipboard->mimeData()->data(QStringLiteral("image/png")), "PNG");
    say("clipboard " + (text.isEmpty() ? QByteArray("-") : text.toHex()) + ' '
        + QByteArray::number(image.width()) + 'x' + QByteArray::number(image.height()));
}
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString text;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--text"));
    if (at > 0 && at + 1 < args.size())
        text = args.at(at + 1);

    QLineEdit edit(text);
    edit.setWindowTitle(QStringLiteral("zym-inputprobe"));
    edit.setGeometry(200, 200, 400, 40);
    KeyReporter reporter;
    edit.installEventFilter(&reporter);
    QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& t) {
        say("text " + t.toUtf8().toHex());
    });
    QObject::connect(&edit, &QLineEdit::selectionChanged, [&edit] {
        say("selection " + edit.selectedText().toUtf8().toHex());
    });
    edit.show();

    // Without a window manager the probe takes the focus itself, and reports
    // ready once the line edit has it.
    QTimer focusPoll;
    QObject::connect(&focusPoll, &QTimer::timeout, [&] {
        if (edit.hasFocus() && edit.isActiveWindow()) {
            focusPoll.stop();
            const QRect g(edit.mapToGlobal(QPoint(0, 0)), edit.size());
            say("ready " + QByteArray::number(g.x()) + ' ' + QByteArray::number(g.y()) + ' '
                + QByteArray::number(g.width()) + ' ' + QByteArray::number(g.height()));
            return;
        }
        edit.activateWindow();
        edit.setFocus();
    });
    focusPoll.start(20);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        for (const QByteArray& command : QByteArray(buffer, int(n)).split('\n')) {
            if (command == "selectall")
                edit.selectAll();
            else if (command == "focus")
                focusPoll.start(20);
            else if (command == "own-clipboard")
                ownClipboard();
            else if (command == "read-clipboard")
                readClipboard();
            else if (command == "quit")
                app.quit();
        }
    });
    return app.exec();
}
