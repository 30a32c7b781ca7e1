#pragma once
// Stands for the mouse: the engine takes its PCM from `onAudioData`.
#include <QByteArray>
#include <QObject>

class AudioSource : public QObject {
    Q_OBJECT
signals:
    void onAudioData(const QByteArray& audio);
};
