#pragma once
#include "widget/common/loadinganimbase.h"

// RippleWave: six rings that fade in and out around a blue disc with the
// device-search picture; the device page's "searching" view.
class RippleWave : public LoadingAnimBase {
    Q_OBJECT
public:
    explicit RippleWave(QWidget* parent = nullptr);

    static constexpr int kRings = 6;
    // The opacity of ring `ring` at `angle`; negative when it is not drawn.
    static double ringOpacity(double angle, int ring);
    static int ringRadius(int ring);

protected:
    void paintEvent(QPaintEvent* event) override;
};
