#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SimClock.h"
#include "platform/AudioService.h"
#include "platform/HttpClient.h"

namespace sim {

// How one scripted audio address behaves, in virtual milliseconds after it was opened.
struct SimAudioScript {
    std::int64_t bufferMs = 300;  // buffering ends: the file becomes audible
    std::int64_t loadMs = 1000;   // the whole file has arrived; negative: never
    double lengthMs = 30000;      // its length
    std::int64_t failMs = -1;     // the download fails; negative: never
};

// A stream on the virtual clock: it buffers, loads and ends as its script says, and its
// position runs while it plays and no longer buffers.
class SimAudioStream : public platform::AudioStream {
public:
    SimAudioStream(SimClock& clock, std::string url, const SimAudioScript& script,
                   platform::AudioEvents events);

    void play(double startMs) override;
    void pause() override;
    void stop() override;
    void setVolume(double volume) override { mVolume = volume; }
    double positionMs() const override;
    double lengthMs() const override { return mLoaded ? mScript.lengthMs : 0; }
    bool isBuffering() const override { return mBuffering; }

    const std::string& url() const { return mUrl; }
    bool playing() const { return mPlaying; }
    double volume() const { return mVolume; }
    bool loaded() const { return mLoaded; }
    platform::AudioEvents& events() { return mEvents; }
    // Asks for the file over `http` as a phone's player downloads it; a failed download fails
    // the stream.
    void download(platform::HttpClient& http);

private:
    void onBuffered();
    void onLoadedTimer();
    void onFailed();
    void scheduleEnd();
    std::int64_t now() const { return mClock.monotonicMs(); }

    SimClock& mClock;
    std::string mUrl;
    SimAudioScript mScript;
    platform::AudioEvents mEvents;
    bool mPlaying = false;
    bool mBuffering = true;
    bool mLoaded = false;
    double mVolume = 1;
    double mStartPositionMs = 0;
    std::int64_t mStartedAt = 0;
    platform::Subscription mBufferTimer;
    platform::Subscription mLoadTimer;
    platform::Subscription mFailTimer;
    platform::Subscription mEndTimer;
    platform::Subscription mDownloadStart;
    platform::Subscription mDownload;
};

// Opens scripted streams: the first script whose address part the address contains, else the
// default script. Every opened address is recorded, and the live streams can be looked at.
class SimAudioService : public platform::AudioService {
public:
    explicit SimAudioService(SimClock& clock) : mClock(clock) {}

    std::unique_ptr<platform::AudioStream> open(const std::string& url,
                                                platform::AudioEvents events) override;

    void script(std::string urlPart, SimAudioScript script);
    void setDefaultScript(SimAudioScript script) { mDefault = script; }
    // Every stream opened from now on also downloads its file over `http` (null: none do), so
    // that the server sees the request and the client records it.
    void downloadThrough(platform::HttpClient* http) { mHttp = http; }
    void clearScripts() { mScripts.clear(); }

    // Addresses opened, the newest OPENED_LIMIT of them (the oldest half goes when full).
    static constexpr std::size_t OPENED_LIMIT = 1000;
    const std::vector<std::string>& opened() const { return mOpened; }
    // Every address opened, recorded or no longer.
    std::size_t openedCount() const { return mForgotten + mOpened.size(); }
    // Drops the record (a long run that has counted what it needs).
    void forgetOpened() {
        mForgotten += mOpened.size();
        mOpened.clear();
    }
    // The streams still open, oldest first.
    std::vector<SimAudioStream*> streams() const;
    // The newest open stream whose address contains the part, or null.
    SimAudioStream* find(const std::string& urlPart) const;

private:
    friend class SimAudioStream;
    class Tracked;

    SimClock& mClock;
    platform::HttpClient* mHttp = nullptr;
    SimAudioScript mDefault;
    std::vector<std::pair<std::string, SimAudioScript>> mScripts;
    std::vector<std::string> mOpened;
    std::size_t mForgotten = 0;
    std::shared_ptr<std::vector<SimAudioStream*>> mLive =
        std::make_shared<std::vector<SimAudioStream*>>();
};

}  // namespace sim
