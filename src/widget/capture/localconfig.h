#pragma once
// LocalConfig: the capture tool's own small settings file,
// ".Velt-Zuzedid-config" in the application folder. One "key=value" line per
// key; only "copyWithMd" drives anything (the upload's Markdown link), the
// other keys are kept. The file is written only when it is missing at a load.
#include <QString>

class LocalConfig {
public:
    static constexpr const char* kFileName = ".Velt-Zuzedid-config";

    // The process-wide settings, on the file in the application folder.
    static LocalConfig& instance();

    // `path` empty: the file in the application folder, resolved at each use.
    explicit LocalConfig(const QString& path = QString());

    QString path() const;
    // Reads the file; writes it with the defaults when it is missing. A file
    // that cannot be read is logged and the values stay as they are.
    void loadConfig();
    // Writes the four keys; false (logged) when the file cannot be written.
    bool saveConfig() const;

    QString hotkey() const { return m_hotkey; }
    bool copyWithMd() const { return m_copyWithMd; }
    bool runWhenLogin() const { return m_runWhenLogin; }
    QString language() const { return m_language; }
    void setHotkey(const QString& value) { m_hotkey = value; }
    void setCopyWithMd(bool value) { m_copyWithMd = value; }
    void setRunWhenLogin(bool value) { m_runWhenLogin = value; }
    void setLanguage(const QString& value) { m_language = value; }

private:
    QString m_path;
    QString m_hotkey = QStringLiteral("F1");
    bool m_copyWithMd = true;
    bool m_runWhenLogin = false;
    QString m_language = QStringLiteral("中文");
};
