#pragma once
// WheelSetting: the dialog of the wheel button: it opens a web address or
// not. The choice is sent to the mouse and stored under `wbl`; what the
// dialog shows follows what the mouse reports.
#include "widget/customdialog.h"

#include <QPointer>

class MouseDevice;
class QAbstractButton;
class QButtonGroup;

namespace el {
class Radio;
}

class WheelSetting : public CustomDialog {
    Q_OBJECT
public:
    explicit WheelSetting(QWidget* parent = nullptr);

    void retranslateUi();

    el::Radio* opensAddress() const { return openRadio; }
    el::Radio* opensNothing() const { return closeRadio; }

public slots:
    void onButtonClicked(QAbstractButton* button);

private:
    void showReportedState();

    QPointer<MouseDevice> mouse; // the shared one; gone once quitting has begun
    el::Radio* openRadio;
    el::Radio* closeRadio;
    QButtonGroup* group;
};
