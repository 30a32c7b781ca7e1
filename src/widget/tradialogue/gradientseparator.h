#pragma once
// GradientSeparator: a thin line that fades in from its ends, drawn as a
// gradient along its length (left to right, or top to bottom when vertical).
#include <QWidget>

class GradientSeparator : public QWidget {
    Q_OBJECT
public:
    explicit GradientSeparator(bool vertical = false, QWidget* parent = nullptr);

    bool isVertical() const { return vertical; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool vertical;
};
