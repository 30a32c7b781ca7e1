#pragma once
// QCefSetting: the settings of one view, given at its construction.
// The frame rate is kept but has no effect on QtWebEngine 5.15, which paints
// at the display's pace.
#include <QColor>

class QCefSetting {
public:
    QCefSetting() = default;

    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    bool hasBackgroundColor() const { return m_backgroundColor.isValid(); }

    void setWindowlessFrameRate(int rate) { m_frameRate = rate; }
    int windowlessFrameRate() const { return m_frameRate; }

private:
    QColor m_backgroundColor;  // invalid: the context's colour
    int m_frameRate = 30;
};
