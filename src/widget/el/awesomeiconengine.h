#pragma once
// Paints one icon-font glyph in the colour of the icon mode. Self-contained
// (font, text, colours), so icons outlive the el::Awesome instance.
#include <QColor>
#include <QFont>
#include <QIconEngine>

namespace el {

struct IconColours {
    QColor normal;
    QColor active;
    QColor disabled;
    QColor selected;
    QColor forMode(QIcon::Mode mode) const;
};

class AwesomeIconEngine : public QIconEngine {
public:
    // `scale` is the share of the icon's height the glyph takes.
    AwesomeIconEngine(const QFont& font, const QString& text, const IconColours& colours, qreal scale);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QFont m_font;
    QString m_text;
    IconColours m_colours;
    qreal m_scale;
};

}
