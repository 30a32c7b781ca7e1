// zym-typing-target: a window with one line edit that takes the focus itself,
// the stand-in for the program the user dictates into. It prints "ready" once
// it has the focus, "text <percent-encoded UTF-8>" on every change and
// "return" for every Return key.
// Commands on standard input, one per line (for drivers that do not send real
// keys): "paste", "backspace", "print-clipboard" (answers "clipboard <text>"),
// "quit". Options: --paste-delay-ms N makes each paste wait N ms first, as a
// busy program does (real Ctrl+V keys are delayed the same way);
// --print-clipboard prints the clipboard once and exits.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <unistd.h>

namespace {
void say(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray encoded(const QString& text) { return QUrl::toPercentEncoding(text); }

class TargetEdit : public QLineEdit {
public:
    explicit TargetEdit(int pasteDelayMs) : m_pasteDelayMs(pasteDelayMs) {}
    void slowPaste()
    {
        if (m_pasteDelayMs > 0)
            QThread::msleep(static_cast<unsigned long>(m_pasteDelayMs));
        paste();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            slowPaste();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    int m_pasteDelayMs;
};
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--print-clipboard"))) {
        say("clipboard " + encoded(QGuiApplication::clipboard()->text()));
        return 0;
    }
    int pasteDelayMs = 0;
    const int delayAt = args.indexOf(QStringLiteral("--paste-delay-ms"));
    if (delayAt >= 0 && delayAt + 1 < args.size())
        pasteDelayMs = args.at(delayAt + 1).toInt();

    TargetEdit edit(pasteDelayMs);
    edit.setWindowTitle(QStringLiteral("zym typing target"));
    edit.resize(600, 40);
    QObject::connect(&edit, &QLineEdit::textChanged,
                     [](const QString& text) { say("text " + encoded(text)); });
    QObject::connect(&edit, &QLineEdit::returnPressed, [] { say("return"); });
    edit.show();
    edit.activateWindow();
    edit.setFocus();

    // Ready once the window really holds the keyboard focus.
    QTimer focusPoll;
    QObject::connect(&focusPoll, &QTimer::timeout, [&] {
        if (QGuiApplication::focusWindow() == edit.windowHandle() && edit.hasFocus()) {
            focusPoll.stop();
            say("ready");
        } else {
            edit.activateWindow();
        }
    });
    focusPoll.start(20);

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, static_cast<int>(n));
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (command == "paste")
                edit.slowPaste();
            else if (command == "backspace")
                edit.backspace();
            else if (command == "print-clipboard")
                say("clipboard " + encoded(QGuiApplication::clipboard()->text()));
            else if (command == "quit")
                app.quit();
        }
    });
    return app.exec();
}
