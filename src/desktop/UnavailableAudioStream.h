#pragma once

#include <QObject>

#include "platform/AudioService.h"

namespace desktop {

// Where the media library cannot be opened: the stream reports its failure from the loop, as a
// refused download would, so the player carries on.
class UnavailableAudioStream : public platform::AudioStream {
public:
    explicit UnavailableAudioStream(platform::AudioEvents events);

    void play(double) override {}
    void pause() override {}
    void stop() override {}
    void setVolume(double) override {}
    double positionMs() const override { return 0; }
    double lengthMs() const override { return 0; }
    bool isBuffering() const override { return false; }

private:
    platform::AudioEvents mEvents;
    QObject mContext;  // drops the pending failure with the stream
};

}  // namespace desktop
