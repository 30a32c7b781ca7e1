#include "zymresources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void initAll()
{
    Q_INIT_RESOURCE(zym);
    Q_INIT_RESOURCE(i18n);
    Q_INIT_RESOURCE(fontawesome);
    Q_INIT_RESOURCE(pictures);
}

void initZymResources()
{
    initAll();
}
