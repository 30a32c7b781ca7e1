// The X11 clipboard port: a paste text reports each read by another program,
// and only those.
#include "platform/linux/qtclipboardport.h"
#include "targetprocess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

// Reads by others are made from a separate process, since a read inside this one is answered
// without counting as a fetch.
class TstQtClipboardPort : public QObject {
    Q_OBJECT
private slots:
    // On another Qt platform plugin the X11 exchange under test would not take place, so the run
    // stops here.
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
    void readsByOtherProgramsAreReported();
    void replacedTextReportsNoMore();
    void saveAndRestoreKeepThePasteText();
};

void TstQtClipboardPort::readsByOtherProgramsAreReported()
{
    QtClipboardPort port;
    int fetches = 0;
    QVERIFY(port.setPasteText(QStringLiteral("paste me"), [&] { ++fetches; }));
    // Our own reads are not fetches.
    QCOMPARE(port.text(), QStringLiteral("paste me"));
    QVERIFY(!port.save().isEmpty());
    QCOMPARE(fetches, 0);
    QCOMPARE(TargetProcess::readClipboardElsewhere(), QStringLiteral("paste me"));
    // The report may come in through the event loop after the other program already has its text,
    // hence the wait.
    QTRY_COMPARE(fetches, 1);
    QCOMPARE(TargetProcess::readClipboardElsewhere(), QStringLiteral("paste me"));
    // The text stays on offer after a read, and each further read counts again.
    QTRY_COMPARE(fetches, 2);
}

void TstQtClipboardPort::replacedTextReportsNoMore()
{
    QtClipboardPort port;
    int fetches = 0;
    QVERIFY(port.setPasteText(QStringLiteral("first"), [&] { ++fetches; }));
    // Taking the clipboard over with plain text also retires the callback of the text before it.
    port.setText(QStringLiteral("second"));
    QCOMPARE(TargetProcess::readClipboardElsewhere(), QStringLiteral("second"));
    QCOMPARE(fetches, 0);
}

void TstQtClipboardPort::saveAndRestoreKeepThePasteText()
{
    QtClipboardPort port;
    int fetches = 0;
    // The last character takes four bytes in UTF-8 and two units in a QString, so a lossy
    // conversion on the way would show.
    QVERIFY(port.setPasteText(QString::fromUtf8("你好 \xF0\x9F\x98\x80"), [&] { ++fetches; }));
    const ClipboardSnapshot snapshot = port.save();
    port.setText(QStringLiteral("copied selection"));
    port.restore(snapshot);
    QCOMPARE(TargetProcess::readClipboardElsewhere(), QString::fromUtf8("你好 \xF0\x9F\x98\x80"));
    QCOMPARE(fetches, 0); // the restored copy is plain data
}

QTEST_MAIN(TstQtClipboardPort)
#include "tst_qtclipboardport.moc"
