#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SingleInstance.h"
#include "kit/Connection.h"
#include "kit/EventDispatcher.h"
#include "musicplayer/QuorvelMusicPlayerEvent.h"
#include "platform/Subscription.h"

namespace app {

class Stream;

// The app-wide music stream: one file buffering, one playing, one fading out. Files follow
// each other with a cross-fade so that the listener hears one stream across every screen.
class QuorvelMusicPlayer : public kit::EventDispatcher, public SingleInstance<QuorvelMusicPlayer> {
public:
    static constexpr int INTERVAL = 100;
    // A playing file shorter than this counts as an empty stream.
    static constexpr double MIN_FILE_MS = 2000;
    // The next file is asked for this long before the playing one ends.
    static constexpr double CROSS_FADE_MS = 2500;
    static constexpr double FADE_OUT_STEP = 0.04;
    // After a failed file the other base is tried at once; further failures in a row wait this
    // long, so an unreachable server costs a few requests a second instead of a busy loop.
    static constexpr std::int64_t RETRY_DELAY_MS = 250;

    explicit QuorvelMusicPlayer(Token);
    ~QuorvelMusicPlayer() override;

    void loadStream(bool fallback = false);
    void closeStreams();
    bool pauseStream();
    bool unpauseStream();
    bool isPaused() const;
    bool isPlaying() const { return static_cast<bool>(mPlayingStream); }

    int channel() const { return mCurrentChannelIndex; }
    void setChannel(int channel);
    int requestedChannel() const { return mRequestedChannelIndex; }
    const std::string& currentSong() const { return mCurrentSong; }
    // Whole seconds; 0 while unknown.
    double duration() const;
    double position() const;
    double volume() const { return mVolume; }
    void setVolume(double volume);

    const std::string& streamUrl() const { return mStreamUrl; }
    void setStreamUrl(std::string url);
    const std::string& streamParameters() const { return mStreamParameters; }
    void setStreamParameters(std::string parameters);
    const std::string& moodImageUrl() const { return mMoodImageUrl; }
    void setMoodImageUrl(std::string url) { mMoodImageUrl = std::move(url); }

    // For tests and the simulator's dump.
    const Stream* bufferingStream() const { return mBufferingStream.get(); }
    const Stream* playingStream() const { return mPlayingStream.get(); }
    const Stream* expiredStream() const { return mExpiredStream.get(); }
    int failuresInARow() const { return mFailuresInARow; }
    bool hasTimer() const { return mStreamTimer.active(); }

private:
    void startLoad(bool fallback);
    void onBufferingProgress();
    void onFileLoaded();
    void onFileError(bool fromFallback);
    void onFileEnd(const Stream* stream);
    void tick();
    void loadSongInfo(bool fallback);
    void onSongInfo(const std::string& body, bool ok, bool fallback);
    // Streams are never destroyed inside their own event: they wait here for the next turn.
    void retire(std::unique_ptr<Stream> stream);
    void raise(std::string_view type);

    // A file and the player's subscriptions to it, which travel with it from slot to slot.
    struct Slot {
        std::unique_ptr<Stream> stream;
        kit::ScopedConnection progress;
        kit::ScopedConnection complete;
        kit::ScopedConnection end;
        kit::ScopedConnection error;
        Stream* get() const { return stream.get(); }
        explicit operator bool() const { return static_cast<bool>(stream); }
    };
    void clear(Slot& slot);

    int mCurrentChannelIndex = 0;
    int mRequestedChannelIndex = 0;
    Slot mBufferingStream;
    Slot mPlayingStream;
    Slot mExpiredStream;
    platform::Subscription mStreamTimer;
    platform::Subscription mStreamInfoLoader;
    platform::Subscription mRetryTimer;
    platform::Subscription mRetireTimer;
    std::vector<std::unique_ptr<Stream>> mRetired;
    int mFailuresInARow = 0;
    std::string mCurrentSong;
    double mVolume = 1;
    std::string mStreamUrl;
    std::string mStreamParameters;
    std::string mMoodImageUrl;
};

}  // namespace app
