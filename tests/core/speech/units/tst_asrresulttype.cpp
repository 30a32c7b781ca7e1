/*
 * Pins the number and the log name of the recognition result kinds and shows that the enum can
 * travel through a queued signal. The value table works on plain ints, so numbers outside the
 * enumeration can be tried as well. The two meta-type tests each register the type themselves, so
 * neither depends on the other having run.
 */
#include "core/speech/xfyunwebapidomestic.h"

#include <QMetaType>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

// Emits a result from another thread, as the Microsoft engine's callbacks do.
class ThreadEmitter : public QObject {
    Q_OBJECT
signals:
    void result(bool success, QString text, XFYunWebApiDomestic::TVASRResultType kind);
};

class TestAsrResultType : public QObject {
    Q_OBJECT
private slots:
    void valuesAreFixed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("logName");
        using R = XFYunWebApiDomestic;
        QTest::newRow("None") << int(R::None) << 0 << "None";
        QTest::newRow("Continue") << int(R::Continue) << 1 << "Continue";
        QTest::newRow("Confirm") << int(R::Confirm) << 2 << "Confirm";
        QTest::newRow("Finish") << int(R::Finish) << 3 << "Finish";
        QTest::newRow("Complete") << int(R::Complete) << 4 << "Complete";
        QTest::newRow("Cancel") << int(R::Cancel) << 5 << "Cancel";
        QTest::newRow("ShowText") << int(R::ShowText) << 6 << "ShowText";
        QTest::newRow("ShowTextMicrosoft") << int(R::ShowTextMicrosoft) << 7 << "ShowTextMicrosoft";
        QTest::newRow("ShowTextEmpty") << int(R::ShowTextEmpty) << 8 << "ShowTextEmpty";
        // The value 9 exists in the enumeration but has no log name of its own, so it shares
        // "Unknown" with numbers such as 11 and -1.
        QTest::newRow("LongAudioEnd is logged as Unknown") << int(R::LongAudioEnd) << 9 << "Unknown";
        QTest::newRow("Error") << int(R::Error) << 10 << "Error";
        QTest::newRow("outside the enumeration") << 11 << 11 << "Unknown";
        QTest::newRow("negative") << -1 << -1 << "Unknown";
    }
    void valuesAreFixed()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(QString, logName);
        QCOMPARE(kind, value);
        QCOMPARE(XFYunWebApiDomestic::resultTypeLogName(kind), logName);
    }

    void registeredUnderItsQualifiedName()
    {
        // Called twice on purpose: a repeated registration must leave the name bound to the same
        // id.
        XFYunWebApiDomestic::registerResultType();
        XFYunWebApiDomestic::registerResultType();
        const int id = QMetaType::type("XFYunWebApiDomestic::TVASRResultType");
        QVERIFY(id != QMetaType::UnknownType);
        QCOMPARE(id, qMetaTypeId<XFYunWebApiDomestic::TVASRResultType>());
    }

    void crossesThreadsQueued()
    {
        XFYunWebApiDomestic::registerResultType();
        QThread thread;
        ThreadEmitter emitter;
        // The emitter has no parent, which moveToThread requires.
        emitter.moveToThread(&thread);
        QObject receiver;
        QList<QPair<QString, int>> seen;
        // The lambda runs in the thread of the receiver, the test's own, so the list needs no
        // lock. Queuing copies the arguments into an event, which is why the enum must be known to
        // the meta-type system.
        connect(&emitter, &ThreadEmitter::result, &receiver,
                [&](bool, const QString& text, XFYunWebApiDomestic::TVASRResultType kind) {
                    seen.append({text, int(kind)});
                },
                Qt::QueuedConnection);
        thread.start();
        // The emitter lives in the other thread, so this call is posted there and the signal is
        // emitted from that thread.
        QMetaObject::invokeMethod(&emitter, [&] {
            emit emitter.result(true, QStringLiteral("done"), XFYunWebApiDomestic::Finish);
        });
        // Delivery needs this thread's event loop, which the macro keeps running while it waits.
        QTRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen.first(), qMakePair(QStringLiteral("done"), 3));
        // The thread must have stopped before the locals go out of scope, since destroying a
        // running QThread aborts the program.
        thread.quit();
        thread.wait();
    }
};

QTEST_GUILESS_MAIN(TestAsrResultType)
#include "tst_asrresulttype.moc"
