// The test kit's case folders and the process environment: other threads
// (the embedded browser's) read the environment at any time, so a case may
// replace the values of its variables but never move the array they are
// read from.
#include "testenv.h"

#include <QtTest>

#include <unistd.h>

class TstTestEnv : public QObject {
    Q_OBJECT
private slots:
    void aCaseLeavesTheEnvironmentInPlace();
};

void TstTestEnv::aCaseLeavesTheEnvironmentInPlace()
{
    char** const before = environ;
    {
        TestEnv env;
        QVERIFY(env.isValid());
        QCOMPARE(qEnvironmentVariable("ZYM_APPDIR"), env.appDir());
        QCOMPARE(qEnvironmentVariable("XDG_RUNTIME_DIR"), env.runtimeDir());
        QVERIFY(environ == before);
    }
    QVERIFY(environ == before);
    QVERIFY(qEnvironmentVariable("ZYM_APPDIR").isEmpty());
}

QTEST_GUILESS_MAIN(TstTestEnv)
#include "tst_testenv.moc"
