// Quitting while the typing worker waits for the clipboard: the program's
// global queue stops in aboutToQuit, the worker gives up the paste at once,
// no Ctrl+V goes out, and the user's clipboard stays as it was.
#include "business/typingtaskqueue.h"
#include "fakes/fakeplatform.h"
#include "platform/linux/qtclipboardport.h"
#include "targetprocess.h"
#include "testenv.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QtTest>

class TstTypingQuit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void quitWhileThePasteWaitsForTheClipboard();
};

void TstTypingQuit::quitWhileThePasteWaitsForTheClipboard()
{
    TestEnv env;
    auto keySynth = std::make_unique<FakeKeySynth>();
    FakeKeySynth* keys = keySynth.get();
    Platform::instance().setKeySynth(std::move(keySynth));
    Platform::instance().setClipboard(std::make_unique<QtClipboardPort>());
    const QString usersOwn = QStringLiteral("the user's own clipboard");
    Platform::instance().clipboard().setText(usersOwn);
    QCOMPARE(TargetProcess::readClipboardElsewhere(), usersOwn);

    TypingTaskQueue* queue = TypingTaskQueue::instance();
    QVERIFY(queue);
    QTimer::singleShot(0, queue, [queue] {
        queue->addTask(Task{Task::Paste, QStringLiteral("dictated text"), 0});
        queue->addTask(Task{Task::Finish, QString(), 0});
        // The worker asks for the clipboard while this thread is busy; the
        // event loop ends before it could serve the request.
        QThread::msleep(100);
        QCoreApplication::quit();
    });
    QCoreApplication::exec(); // returns only if aboutToQuit did not wait for ever

    QVERIFY(!queue->isRunning());
    QVERIFY(queue->isWorkerFinished());
    QVERIFY(keys->sent().isEmpty());
    // Runs events again: a late hand-over must not put the text there now.
    QCOMPARE(TargetProcess::readClipboardElsewhere(), usersOwn);
}

QTEST_MAIN(TstTypingQuit)
#include "tst_typingquit.moc"
