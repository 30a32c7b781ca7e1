/*
 * Pins down where SingleApplication::socketPathFor puts the instance socket, without starting a
 * program or opening a socket. Each case points the environment at fresh temporary folders through
 * ScopedEnv, asks for the path and compares it with the expected one. The order it expects is the
 * runtime folder, then a per-user folder under TMPDIR, then one under HOME when the second is not
 * the user's own.
 */
#include "singleapplication.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
// Sets an environment variable for one case and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        // A null array unsets the variable, while an empty but non-null one sets it to an empty
        // value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    // Tells an unset variable from one set to an empty value, so the destructor removes the first
    // and rewrites the second.
    bool m_had;
    QByteArray m_old;
};

QString uid() { return QString::number(::getuid()); }
}

class TestSingleApplication : public QObject {
    Q_OBJECT
private slots:
    void runtimeFolderHoldsTheSocket()
    {
        QTemporaryDir runtime;
        ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QCOMPARE(SingleApplication::socketPathFor(QStringLiteral("Zym")), runtime.path() + QStringLiteral("/Zym"));
    }

    void withoutRuntimeFolderAPrivateTemporaryFolder()
    {
        QTemporaryDir tmp;
        ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());
        ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
        const QString folder = tmp.path() + QStringLiteral("/zym-") + uid();
        QCOMPARE(SingleApplication::socketPathFor(QStringLiteral("Zym")), folder + QStringLiteral("/Zym"));
        // Qt's flags hold group rights in 0x0070 and others' rights in 0x0007, so a folder of mode
        // 0700 (0x7700 here) masks to zero.
        QCOMPARE(QFileInfo(folder).permissions() & 0x0077, QFileDevice::Permissions());
    }

    // Another user, or a link, at the temporary folder's name must not get
    // the socket: it could replace it or keep every start from listening.
    void foreignTemporaryFolderIsRefused_data()
    {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("other owner") << false;
        QTest::newRow("symlink") << true;
    }
    void foreignTemporaryFolderIsRefused()
    {
        QFETCH(bool, asLink);
        QTemporaryDir tmp;
        QTemporaryDir home;
        ScopedEnv xdg("XDG_RUNTIME_DIR", QByteArray());
        ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
        ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
        const QString squatted = tmp.path() + QStringLiteral("/zym-") + uid();
        if (asLink) {
            QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/elsewhere")));
            // The link and its target both belong to the test's user, so an ownership check that
            // follows links would accept it.
            QVERIFY(QFile::link(tmp.path() + QStringLiteral("/elsewhere"), squatted));
        } else {
            QVERIFY(QDir().mkpath(squatted));
            if (::chown(QFile::encodeName(squatted).constData(), 65534, 65534) != 0)
                QSKIP("changing a folder's owner needs root");
        }
        const QString path = SingleApplication::socketPathFor(QStringLiteral("Zym"));
        QVERIFY2(!path.startsWith(tmp.path()), qPrintable(path));
        QCOMPARE(path, home.path() + QStringLiteral("/.cache/zym-") + uid() + QStringLiteral("/Zym"));
        QCOMPARE(QFileInfo(QFileInfo(path).path()).ownerId(), ::getuid());
    }
};

QTEST_GUILESS_MAIN(TestSingleApplication)
#include "tst_singleapplication.moc"
