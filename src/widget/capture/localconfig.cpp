/*
 * Keeps four settings in memory and reads or writes them as UTF-8 text lines. loadConfig fills the
 * members from the file, or creates the file through saveConfig when there is none. The setters
 * change memory alone, so a change reaches the disk at the next saveConfig.
 */
#include "widget/capture/localconfig.h"

#include "utils/apppaths.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

LocalConfig& LocalConfig::instance()
{
    // Built at the first call, with an empty path; nothing is read until loadConfig is called.
    static LocalConfig config;
    return config;
}

LocalConfig::LocalConfig(const QString& path)
    : m_path(path)
{
}

QString LocalConfig::path() const
{
    return m_path.isEmpty() ? AppPaths::filePath(QLatin1String(kFileName)) : m_path;
}

void LocalConfig::loadConfig()
{
    const QString file = path();
    // The language isn't reset here, so the new file gets the value m_language already has.
    if (!QFile::exists(file)) {
        m_hotkey = QStringLiteral("F1");
        m_copyWithMd = true;
        m_runWhenLogin = false;
        saveConfig();
        return;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "读取配置失败" << file;
        return;
    }
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        // Empty parts are kept so that "hotkey=" still gives two parts and sets an empty value.
        const QStringList parts = stream.readLine().split(QLatin1Char('='), Qt::KeepEmptyParts);
        // A value holding "=" gives more parts and the line is skipped.
        if (parts.size() != 2)
            continue;
        // Unknown keys are ignored, and a key the file lacks leaves its member as it was.
        const QString key = parts[0].trimmed();
        const QString value = parts[1].trimmed();
        if (key == QLatin1String("hotkey"))
            m_hotkey = value;
        else if (key == QLatin1String("language"))
            m_language = value;
        else if (key == QLatin1String("copyWithMd"))
            m_copyWithMd = value == QLatin1String("true");
        else if (key == QLatin1String("runWhenLogin"))
            m_runWhenLogin = value == QLatin1String("true");
    }
}

bool LocalConfig::saveConfig() const
{
    QFile out(path());
    // The old content is dropped, so lines other than the four keys don't survive a save.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        qWarning() << "写出配置失败" << out.fileName();
        return false;
    }
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    stream << "hotkey=" << m_hotkey << '\n'
           << "copyWithMd=" << flag(m_copyWithMd) << '\n'
           << "runWhenLogin=" << flag(m_runWhenLogin) << '\n'
           << "language=" << m_language << '\n';
    // The stream buffers its text; without the flush a failed write could show up after the checks
    // below.
    stream.flush();
    if (stream.status() != QTextStream::Ok || out.error() != QFileDevice::NoError) {
        qWarning() << "写出配置失败" << out.fileName();
        return false;
    }
    return true;
}
