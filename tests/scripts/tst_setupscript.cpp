// scripts/setup.sh when a step fails: it says what failed and why, and
// stops with a non-zero status. It runs from a fresh copy of the script (so
// the font fetch really runs) with every tool that could change the machine
// (apt-get, sudo, locale-gen, udevadm, cmake) replaced by a stub that only
// complains, and dpkg-query saying every package is there.
#include "stubhttpsserver.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool writeExecutable(const QString& path, const QByteArray& text)
{
    return TestEnv::writeFile(path, text)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

const QByteArray kForbidden = "touched the machine";
}

class TestSetupScript : public QObject {
    Q_OBJECT
private slots:
    void unreachableRegistryIsExplained()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("npm")).isEmpty())
            QSKIP("npm is not installed");
        QTemporaryDir copy;
        QTemporaryDir stubs;
        QVERIFY(QDir(copy.path()).mkpath(QStringLiteral("scripts")));
        QVERIFY(QFile::copy(qEnvironmentVariable("ZYM_SOURCE_DIR") + QStringLiteral("/scripts/setup.sh"),
                            copy.filePath(QStringLiteral("scripts/setup.sh"))));
        for (const char* tool : {"apt-get", "sudo", "locale-gen", "udevadm", "cmake"})
            QVERIFY(writeExecutable(stubs.filePath(QString::fromLatin1(tool)),
                                    "#!/bin/sh\necho \"" + QByteArray(tool) + " " + kForbidden + "\" >&2\nexit 97\n"));
        QVERIFY(writeExecutable(stubs.filePath(QStringLiteral("dpkg-query")), "#!/bin/sh\necho 'install ok installed'\n"));
        QVERIFY(writeExecutable(stubs.filePath(QStringLiteral("locale")), "#!/bin/sh\necho id_ID.utf8\n"));

        const quint16 port = StubHttpsServer::closedPort();
        const QString registry = QStringLiteral("http://127.0.0.1:%1/").arg(port);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), stubs.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        env.insert(QStringLiteral("npm_config_registry"), registry);
        env.insert(QStringLiteral("npm_config_cache"), copy.filePath(QStringLiteral("npm-cache")));
        env.insert(QStringLiteral("npm_config_userconfig"), copy.filePath(QStringLiteral("npmrc")));
        env.insert(QStringLiteral("npm_config_fetch_retries"), QStringLiteral("0"));
        for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "npm_config_proxy",
                                  "npm_config_https_proxy"})
            env.remove(QString::fromLatin1(proxy));

        QProcess setup;
        setup.setProcessEnvironment(env);
        setup.setProcessChannelMode(QProcess::MergedChannels);
        setup.start(QStringLiteral("bash"), {copy.filePath(QStringLiteral("scripts/setup.sh"))});
        QVERIFY(setup.waitForFinished(100000));
        const QByteArray output = setup.readAll();
        QVERIFY2(!output.contains(kForbidden), output.constData());
        QVERIFY2(setup.exitCode() != 0, output.constData());

        // What failed, where it was fetched from, and why, each in the text.
        const QList<QByteArray> lines = output.trimmed().split('\n');
        const QByteArray failure = output.mid(output.indexOf("setup: fetching"));
        QVERIFY2(failure.contains("could not fetch @fortawesome/fontawesome-free@6"), output.constData());
        QVERIFY2(failure.contains(registry.toUtf8()), output.constData());
        QVERIFY2(failure.contains("ECONNREFUSED"), output.constData());
        // Short: the fetch line and at most two lines of explanation, each the script's own.
        QVERIFY2(lines.size() <= 3, output.constData());
        for (const QByteArray& line : lines)
            QVERIFY2(line.startsWith("setup: "), output.constData());
        // Nothing half-fetched is left for the next run to take as complete.
        QVERIFY(!QFileInfo::exists(copy.filePath(QStringLiteral("third_party/fontawesome-free"))));
    }
};

QTEST_GUILESS_MAIN(TestSetupScript)
#include "tst_setupscript.moc"
