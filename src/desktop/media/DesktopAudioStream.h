#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>

#include "platform/AudioService.h"

namespace desktop {

// One stream through QMediaPlayer, playing while it downloads. Every event is queued, so none
// arrives inside the call that caused it.
class DesktopAudioStream : public platform::AudioStream {
public:
    DesktopAudioStream(const std::string& url, platform::AudioEvents events);
    ~DesktopAudioStream() override;

    void play(double startMs) override;
    void pause() override;
    void stop() override;
    void setVolume(double volume) override;
    double positionMs() const override;
    double lengthMs() const override { return mLoadedReported ? mLengthMs : 0; }
    bool isBuffering() const override { return mBuffering; }

private:
    void onStatus(QMediaPlayer::MediaStatus status);
    void setBuffering(bool buffering);
    void reportMetadata();
    void reportLoaded();

    platform::AudioEvents mEvents;
    QObject mContext;
    QAudioOutput mOutput;
    QMediaPlayer mPlayer;
    double mLengthMs = 0;
    bool mBuffering = false;
    bool mEnded = false;
    bool mFullyBuffered = false;
    bool mLoadedReported = false;
};

}  // namespace desktop
