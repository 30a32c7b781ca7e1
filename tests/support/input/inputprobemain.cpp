// zym-inputprobe [--text TEXT]: a window with one focused line edit, for
// input tests to type into and select from. Reports on stdout:
//   "ready X Y W H"  the line edit's global geometry once it has the focus
//   "key 0x..."      the keysym of every key press the line edit receives
//   "text HEX"       the line edit's text (UTF-8, hex) after every change
//   "selection HEX"  the selected text (UTF-8, hex) after every change
// Commands on stdin: "selectall", "focus", "quit".
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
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
            else if (command == "quit")
                app.quit();
        }
    });
    return app.exec();
}
