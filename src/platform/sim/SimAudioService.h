#pragma once

#include <string>
#include <vector>

#include "platform/AudioService.h"

namespace sim {

// Streams that only remember what they were told; tests drive their events.
class SimAudioStream : public platform::AudioStream {
public:
    explicit SimAudioStream(std::string url, platform::AudioEvents events)
        : mUrl(std::move(url)), mEvents(std::move(events)) {}

    void play(double startMs) override {
        mPlaying = true;
        mPositionMs = startMs;
    }
    void pause() override { mPlaying = false; }
    void stop() override {
        mPlaying = false;
        mPositionMs = 0;
    }
    void setVolume(double volume) override { mVolume = volume; }
    double positionMs() const override { return mPositionMs; }
    double lengthMs() const override { return mLengthMs; }
    bool isBuffering() const override { return mBuffering; }

    const std::string& url() const { return mUrl; }
    bool playing() const { return mPlaying; }
    double volume() const { return mVolume; }
    platform::AudioEvents& events() { return mEvents; }
    void setPositionMs(double ms) { mPositionMs = ms; }
    void setLengthMs(double ms) { mLengthMs = ms; }
    void setBuffering(bool buffering) { mBuffering = buffering; }

private:
    std::string mUrl;
    platform::AudioEvents mEvents;
    bool mPlaying = false;
    bool mBuffering = false;
    double mVolume = 1;
    double mPositionMs = 0;
    double mLengthMs = 0;
};

class SimAudioService : public platform::AudioService {
public:
    std::unique_ptr<platform::AudioStream> open(const std::string& url,
                                                platform::AudioEvents events) override {
        mOpened.push_back(url);
        return std::make_unique<SimAudioStream>(url, std::move(events));
    }
    const std::vector<std::string>& opened() const { return mOpened; }

private:
    std::vector<std::string> mOpened;
};

}  // namespace sim
