#pragma once
// What the AI and translation settings page tests share: an application folder
// of the case's own with a first run's language defaults, the fake input
// monitor and clipboard under the global mouse hook, option.ini read back
// whole, and a left-button drag as the hook sees one.
#include "core/setting/inifileinf.h"
#include "core/setting/langconfig.h"
#include "fakes/fakeplatform.h"
#include "global_listen/globalmouse.h"
#include "platform/platform.h"
#include "testenv.h"
#include "utils/apppaths.h"

#include <QMap>
#include <QSettings>
#include <QSignalSpy>
#include <QStringList>

class PageCase {
public:
    // `defaults`: the file language whose first-run values are stored ("" for none).
    explicit PageCase(const QString& defaults = QStringLiteral("zh_CN"))
    {
        auto monitor = std::make_unique<FakeInputMonitor>();
        monitor_ = monitor.get();
        Platform::instance().setInputMonitor(std::move(monitor));
        Platform::instance().setClipboard(std::make_unique<FakeClipboard>());
        if (!defaults.isEmpty()) {
            setLangConfig(defaults);
            IniFileInf::set_keydefine(QStringLiteral("sysLang"), defaults);
        }
    }
    ~PageCase()
    {
        GlobalMouse::shutdown();
        Platform::instance().shutdown();
    }
    PageCase(const PageCase&) = delete;
    PageCase& operator=(const PageCase&) = delete;

    bool isValid() const { return env.isValid(); }

    // "key=value" entries into option.ini; "key" alone removes the key.
    static void store(const QStringList& pairs)
    {
        QSettings ini(AppPaths::optionIni(), QSettings::IniFormat);
        for (const QString& pair : pairs) {
            const int at = pair.indexOf(QLatin1Char('='));
            if (at < 0)
                ini.remove(pair);
            else
                ini.setValue(pair.left(at), pair.mid(at + 1));
        }
    }
    static QByteArray optionBytes() { return TestEnv::readFile(AppPaths::optionIni()); }
    static QMap<QString, QString> settings()
    {
        QSettings ini(AppPaths::optionIni(), QSettings::IniFormat);
        QMap<QString, QString> all;
        for (const QString& key : ini.allKeys())
            all.insert(key, ini.value(key).toString());
        return all;
    }

    // A drag with the left button, as the monitor reports one, and the
    // number of selection events the global mouse raised for it.
    int dragEvents()
    {
        QSignalSpy spy(GlobalMouse::instance(), &GlobalMouse::mouseEvent);
        emit monitor_->mouseButtonEvent(1, true, QPoint(10, 10));
        emit monitor_->mouseMoved(QPoint(40, 12));
        emit monitor_->mouseButtonEvent(1, false, QPoint(40, 12));
        return spy.count();
    }
    FakeInputMonitor* monitor() const { return monitor_; }

    TestEnv env;

private:
    FakeInputMonitor* monitor_ = nullptr;
};
