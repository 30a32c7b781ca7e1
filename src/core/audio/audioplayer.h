#pragma once
// Plays an audio file held in memory (a meeting's WAV recording) through Qt
// Multimedia's media player. The player's errors are not reported.
#include <QBuffer>
#include <QByteArray>
#include <QObject>

class QMediaPlayer;

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);

    void setData(QByteArray data);
    // Opens the buffer when it holds data ("Failed to open buffer" and no
    // playback when that fails) and starts the player.
    void play();
    void pause();
    void stop();

    bool isBufferOpen() const { return m_buffer->isOpen(); }
    // What setData last handed over.
    QByteArray data() const { return m_buffer->data(); }
    QMediaPlayer* player() const { return m_player; }

private:
    QMediaPlayer* m_player;
    QBuffer* m_buffer;
};
