#pragma once
#include <QObject>
#include <QString>

// Base of the mouse models the program knows by their USB ids. Only
// `MouseDevice` does real work; the other models only describe themselves.
class HIDDevice : public QObject {
    Q_OBJECT
public:
    HIDDevice(QString vid, QString pid, QObject* parent = nullptr);
    ~HIDDevice() override = default;

    QString vid() const { return m_vid; }
    QString pid() const { return m_pid; }

public slots:
    virtual QString description();
    virtual void connect();
    virtual void getInfo();
    virtual void startRecord();

signals:
    void onInfoData();

private:
    QString m_vid;
    QString m_pid;
};

class TBWMouse : public HIDDevice {
    Q_OBJECT
public:
    using HIDDevice::HIDDevice;
    QString description() override;
};

class HWLDMouse : public HIDDevice {
    Q_OBJECT
public:
    using HIDDevice::HIDDevice;
    QString description() override;
};
