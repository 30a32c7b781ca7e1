#pragma once
// A desktop user of a test's own: HOME, the XDG config and data folders and
// the system data folders all point into one temporary folder, so desktop,
// application and shared-desktop lookups see only what the test puts there.
// The environment is put back when it goes.
#include "savedenvironment.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class DesktopHome {
public:
    DesktopHome();
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;

    bool isValid() const { return m_root.isValid(); }
    QString root() const { return m_root.path(); }
    QString home() const;                // root/home
    QString desktop() const;             // home/Desktop
    QString userApplications() const;    // home/.local/share/applications
    QString systemApplications() const;  // root/usr/share/applications
    QString publicDesktop() const;       // root/Public/Desktop

    // Paths below the home folder; each creates missing parent folders.
    QString path(const QString& relative) const;
    bool makeFolder(const QString& relative) const;
    bool writeFile(const QString& relative, const QByteArray& bytes, bool executable = false) const;
    bool link(const QString& target, const QString& relative) const;
    // "$HOME" and "$ROOT" in `text` replaced by the folders.
    QString expand(QString text) const;

private:
    SavedEnvironment m_saved{"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    QTemporaryDir m_root;
};
