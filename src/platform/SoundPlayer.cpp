#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

namespace qv {

namespace {

SoundSink*& sinkSlot()
{
    static SoundSink* sink = nullptr;
    return sink;
}

// The real player: one QMediaPlayer for the run, made on the first sound and
// owned by the application object. Errors of the media backend are ignored:
// a sound that cannot play is silent.
class MediaSink : public SoundSink {
public:
    void play(const QString& path) override
    {
        QMediaPlayer* p = player();
        if (!p) return;
        p->setSource(QUrl::fromLocalFile(path));
        p->play();
    }

    void stop() override
    {
        if (!player_) return;
        player_->stop();
        player_->setSource(QUrl());
    }

private:
    QMediaPlayer* player()
    {
        if (player_) return player_;
        if (!QCoreApplication::instance()) return nullptr;
        // No audio device: nothing to play on.
        if (QMediaDevices::defaultAudioOutput().isNull()) return nullptr;
        player_ = new QMediaPlayer(QCoreApplication::instance());
        auto* output = new QAudioOutput(player_);
        player_->setAudioOutput(output);
        return player_;
    }

    QPointer<QMediaPlayer> player_;
};

MediaSink& mediaSink()
{
    static MediaSink sink;
    return sink;
}

SoundSink& activeSink()
{
    if (SoundSink* s = sinkSlot()) return *s;
    return mediaSink();
}

} // namespace

void SetSoundSink(SoundSink* sink) { sinkSlot() = sink; }
SoundSink* CurrentSoundSink() { return sinkSlot(); }

void PlaySound(const QString& path)
{
    SoundSink& sink = activeSink();
    sink.stop();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) return;
    sink.play(file.absoluteFilePath());
}

void StopSound() { activeSink().stop(); }

} // namespace qv
