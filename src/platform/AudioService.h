#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

// What a stream reports while it downloads and plays, always later from the loop.
struct AudioEvents {
    // Download progress; the flag says whether the stream still waits for data to play.
    std::function<void(bool buffering)> onProgress;
    // The whole file has arrived: only now is its length known.
    std::function<void(double lengthMs)> onLoaded;
    std::function<void(const std::map<std::string, std::string>&)> onMetadata;
    std::function<void()> onEnd;
    // The download failed (refused, broken off, not audio).
    std::function<void(const std::string& error)> onError;
};

// One audio file that plays while it downloads. Destroying it stops the playback and
// cancels a download still running; after that no event arrives.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual void play(double startMs) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;  // 0..1
    virtual double positionMs() const = 0;
    virtual double lengthMs() const = 0;  // 0 until the whole file has loaded
    virtual bool isBuffering() const = 0;
};

class AudioService {
public:
    virtual ~AudioService() = default;
    virtual std::unique_ptr<AudioStream> open(const std::string& url, AudioEvents events) = 0;
};

}  // namespace platform
