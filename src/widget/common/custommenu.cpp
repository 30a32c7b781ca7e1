/*
 * Gives the popup no frame, system shadow or opaque backdrop of its own.
 */
#include "widget/common/custommenu.h"

CustomMenu::CustomMenu(QWidget* parent)
    : QMenu(parent)
{
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}
