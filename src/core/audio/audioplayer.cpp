/*
 * Plays bytes held in memory by feeding a media player from a buffer, which play opens and the
 * player's stopped state closes; pausing leaves it open.
 */
#include "core/audio/audioplayer.h"

#include <QDebug>
#include <QMediaContent>
#include <QMediaPlayer>

AudioPlayer::AudioPlayer(QObject* parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_buffer(new QBuffer(this))
{
    connect(m_player, &QMediaPlayer::stateChanged, this, [this](QMediaPlayer::State state) {
        if (state == QMediaPlayer::StoppedState && m_buffer->isOpen())
            m_buffer->close();
    });
}

void AudioPlayer::setData(QByteArray data)
{
    // QBuffer::setData does nothing while the buffer is open, so it is closed before the bytes are
    // replaced.
    if (m_buffer->isOpen())
        m_buffer->close();
    m_buffer->setData(data);
    m_player->setMedia(QMediaContent(), m_buffer);
}

void AudioPlayer::play()
{
    if (!m_buffer->data().isEmpty() && !m_buffer->isOpen()) {
        if (!m_buffer->open(QIODevice::ReadOnly)) {
            qWarning() << "Failed to open buffer";
            return;
        }
    }
    m_player->play();
}

void AudioPlayer::pause()
{
    m_player->pause();
}

void AudioPlayer::stop()
{
    m_player->stop();
}
