/*
 * Prepares a widget test's application, gives it a clean folder for pictures and delivers mouse
 * events by hand. setUpApplication() needs the QApplication to exist, since it sets the style
 * sheet on it.
 */
#include "widgettestkit.h"

#include "widget/el/awesome.h"
#include "zymresources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QWidget>

namespace WidgetTestKit {

bool setUpApplication(bool withStyleSheet)
{
    // Comes first because the style sheet below is read from a resource path.
    initZymResources();
    bool ok = el::Awesome::instance()->initFontAwesome();
    if (withStyleSheet) {
        QFile file(QStringLiteral(":/resources/style/appstyles.qss"));
        if (file.open(QIODevice::ReadOnly)) {
            qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
        } else {
            qWarning() << "application style sheet missing";
            ok = false;
        }
    }
    return ok;
}

QString outputDir(const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    const QString path = dir.filePath(QStringLiteral("test-output/") + name);
    // Deletes everything left from an earlier run, so two tests must not share a name.
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The local position is worked out from the global one, so the two agree. sendEvent() returns
    // after delivery, which lets the event live on the stack.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}
