#include "core/setting/interfacetranslator.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTranslator>

namespace InterfaceTranslator {
namespace {
QPointer<QTranslator>& installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}
}

void install(QTranslator* translator)
{
    QPointer<QTranslator>& previous = installed();
    // Qt announces the change only for a translator that holds texts; an
    // empty one (its file was not found) still changes what every text reads.
    const bool announced = QCoreApplication::installTranslator(translator);
    if (previous && previous != translator)
        QCoreApplication::removeTranslator(previous);  // announces the change itself
    else if (!announced && QCoreApplication::instance()) {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    previous = translator;
}

QTranslator* current()
{
    return installed();
}

} // namespace InterfaceTranslator
