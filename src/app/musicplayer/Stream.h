#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/EventDispatcher.h"
#include "platform/AudioService.h"

namespace app {

// One audio file of the stream server, played while it downloads. It passes its download and
// playback events on to its listener after its own handling.
class Stream : public kit::EventDispatcher {
public:
    static constexpr std::string_view EVENT_PROGRESS = "progress";
    static constexpr std::string_view EVENT_COMPLETE = "complete";
    static constexpr std::string_view EVENT_IO_ERROR = "ioError";
    static constexpr std::string_view EVENT_SOUND_COMPLETE = "soundComplete";
    static constexpr std::string_view EVENT_METADATA = "id3";

    // Starts loading at once; an empty address gives a closed stream.
    explicit Stream(const std::string& address);
    ~Stream() override;

    void load(const std::string& address);
    void close();
    void pause();
    void unpause();
    bool isPaused() const { return mPausedPositionMs.has_value(); }
    // False once closed or failed.
    bool isOpen() const { return static_cast<bool>(mSound); }
    bool isBuffering() const { return mSound && mSound->isBuffering(); }

    double volume() const { return mSound ? mVolume : 0; }
    void setVolume(double volume);
    // Known once the whole file has loaded.
    std::optional<double> durationMs() const { return mDurationMs; }
    double positionMs() const;

    const std::string& address() const { return mAddress; }
    bool expired = false;

private:
    platform::AudioEvents events();
    void onProgress(bool buffering);
    void onLoaded(double lengthMs);
    void onError(const std::string& error);
    void onEnd();
    void onMetadata(const std::map<std::string, std::string>& values);

    std::string mAddress;
    std::unique_ptr<platform::AudioStream> mSound;
    // Events the stream still passes on; dropped the way the download's own listeners are.
    bool mListensToProgress = false;
    bool mListensToLoad = false;
    bool mListensToPlayback = false;
    bool mPlaying = false;
    double mVolume = 0;
    std::optional<double> mPausedPositionMs;
    std::optional<double> mDurationMs;
    // Events of the platform stream arrive later from the loop; this guards against a stream
    // object that was replaced in the meantime.
    std::shared_ptr<int> mGeneration = std::make_shared<int>(0);
};

}  // namespace app
