#pragma once
// tipsDlg: the self-fading toast, a dark rounded label above all windows
// that fades from full opacity to nothing over three seconds and closes (the
// object stays for the next show). It takes no input, so showing it never
// takes the keyboard from the program the user is in.
#include <QLabel>

class QPropertyAnimation;

class tipsDlg : public QLabel {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 3000;

    explicit tipsDlg(QWidget* parent = nullptr);

    // Restarts the fade at full opacity. The caller places and shows the
    // toast first.
    void startAnimation();

    QPropertyAnimation* fadeAnimation() const { return animation; }

private:
    QPropertyAnimation* animation;
};
