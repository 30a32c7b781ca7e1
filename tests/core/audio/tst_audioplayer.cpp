// The in-memory player opens its buffer only when it holds data.
#include "core/audio/audioplayer.h"

#include <QtTest>

class TestAudioPlayer : public QObject {
    Q_OBJECT
private slots:
    void emptyBufferIsNotOpened()
    {
        AudioPlayer player;
        player.play();
        QVERIFY(!player.isBufferOpen());
    }

    void dataIsOpenedForPlaying()
    {
        AudioPlayer player;
        player.setData(QByteArray(1000, '\0'));
        player.play();
        QVERIFY(player.isBufferOpen());
        // New data while the buffer is open replaces it cleanly.
        player.setData(QByteArray(10, '\1'));
        QVERIFY(!player.isBufferOpen());
        player.play();
        QVERIFY(player.isBufferOpen());
        player.stop();
    }
};

QTEST_GUILESS_MAIN(TestAudioPlayer)
#include "tst_audioplayer.moc"
