// Replays the fuzz corpus in every run: straight into the parser, and through
// the receiver link as the simulator's reports.
#include "analysisdatafuzz.h"
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "fakehidapi.h"
#include "mousesimulator.h"
#include "testenv.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

namespace {

QFileInfoList corpusFiles()
{
    return QDir(QStringLiteral(ZYM_FUZZ_CORPUS)).entryInfoList(QDir::Files, QDir::Name);
}

} // namespace

class TstFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(corpusFiles().size() >= 30); }
    void replay_data();
    void replay();
    void throughTheReceiver();
};

void TstFuzzCorpus::replay_data()
{
    QTest::addColumn<QByteArray>("input");
    for (const QFileInfo& f : corpusFiles())
        QTest::newRow(qPrintable(f.fileName())) << TestEnv::readFile(f.filePath());
}

void TstFuzzCorpus::replay()
{
    QFETCH(QByteArray, input);
    TestEnv env; // audio packets write the recording files
    const AnalysisDataFuzz::Outcome out = AnalysisDataFuzz::run(input);
    // Whatever came in, every field holds a value the parser can produce.
    static const QRegularExpression serial(QStringLiteral("^(unknown|[0-9a-f]{12})$"));
    static const QRegularExpression version(QStringLiteral("^(unknown|A1\\.0|\\d{1,3}\\.\\d{1,3})$"));
    QVERIFY2(serial.match(out.sn).hasMatch(), qPrintable(out.sn));
    QVERIFY2(version.match(out.firmware).hasMatch(), qPrintable(out.firmware));
    QVERIFY(out.battery >= 0 && out.battery <= 255);
    QVERIFY(out.dpi >= 0 && out.dpi <= 0xFFFF);
    QVERIFY(out.wheelSwitch >= 0 && out.wheelSwitch <= 255);
    QVERIFY(out.linkModel >= 0 && out.linkModel <= 255);
    QVERIFY(!out.model.isEmpty());
}

void TstFuzzCorpus::throughTheReceiver()
{
    TestEnv env;
    FakeHid::reset();
    MouseSimulator sim;
    sim.plugIn();
    QSharedPointer<HidInterface> hid(new HidInterface);
    MouseDevice mouse(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid, hid);
    QVERIFY(mouse.linkThroughReceiver());
    QTRY_COMPARE(mouse.firmware(), QStringLiteral("2.3"));
    const int before = FakeHid::stats(sim.receiver()).delivered;

    int sent = 0;
    for (const QFileInfo& f : corpusFiles()) {
        const QByteArray input = TestEnv::readFile(f.filePath());
        if (input.isEmpty())
            continue; // hidraw never hands out an empty report
        sim.sendRaw(input);
        ++sent;
    }
    QTRY_COMPARE(FakeHid::stats(sim.receiver()).delivered, before + sent);

    // The link still works afterwards.
    mouse.setDPI(1234);
    QTRY_COMPARE(mouse.dpi(), 1234);
    hid->disconnectDevice();
    sim.unplug();
    FakeHid::reset();
}

QTEST_GUILESS_MAIN(TstFuzzCorpus)
#include "tst_fuzzcorpus.moc"
