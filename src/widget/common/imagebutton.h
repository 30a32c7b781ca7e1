#pragma once
// ImageButton: one entry of the main window's side bar: an icon-font icon
// and a text on a light rounded button; the selected entry turns blue with a
// white icon.
#include "widget/el/button.h"

#include <QVariantMap>

class ImageButton : public el::Button {
    Q_OBJECT
public:
    // `iconColor` is an RGB value (0xRRGGBB).
    ImageButton(const QString& text, const QString& iconName, int iconColor);

    void setSelected();
    void setUnselected();
    void setButtonText(const QString& text);
    void setPaddingLeft(int px);

    QVariantMap iconOptions() const { return options; }
    static QString styleSheetWithPadding(int px);

private:
    void rebuildIcon();

    QVariantMap options;
    QString iconName;
    int iconColor;
};
