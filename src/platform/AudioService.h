#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct AudioEvents {
    std::function<void(bool buffering)> onBuffering;
    std::function<void(double lengthMs)> onLength;
    std::function<void(const std::map<std::string, std::string>&)> onMetadata;
    std::function<void()> onEnd;
    std::function<void(const std::string& error)> onError;
};

// One stream that plays while it downloads.
class AudioStream {
public:
    virtual ~AudioStream() = default;
    virtual void play(double startMs) = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;  // 0..1
    virtual double positionMs() const = 0;
    virtual double lengthMs() const = 0;  // 0 until known
    virtual bool isBuffering() const = 0;
};

class AudioService {
public:
    virtual ~AudioService() = default;
    virtual std::unique_ptr<AudioStream> open(const std::string& url, AudioEvents events) = 0;
};

}  // namespace platform
