#pragma once
// The check box and radio button of the kit: a 16x16 icon-font indicator
// before or after the text, painted by the kit itself.
#include <QAbstractButton>
#include <QIcon>

namespace el {

class IndicatorButton : public QAbstractButton {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    bool indicatorFirst() const { return m_indicatorFirst; }

    // Where the text and the indicator are drawn (for the look and tests).
    QRect textRect() const;
    QPoint indicatorPosition() const;
    // Text and indicator colour: grey when disabled, else blue when checked
    // and dark grey when not.
    QColor stateColour() const;

protected:
    IndicatorButton(const QString& text, bool indicatorFirst, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    // The indicator of the current state.
    virtual QIcon indicatorIcon() const = 0;

private:
    int textWidth() const;
    bool m_indicatorFirst;
};

class Checkbox : public IndicatorButton {
    Q_OBJECT
public:
    explicit Checkbox(const QString& text, bool indicatorFirst = true, QWidget* parent = nullptr);

protected:
    QIcon indicatorIcon() const override;
};

class Radio : public IndicatorButton {
    Q_OBJECT
public:
    explicit Radio(const QString& text, bool indicatorFirst = true, QWidget* parent = nullptr);

protected:
    QIcon indicatorIcon() const override;
};

}
