#pragma once

#include "platform/AudioService.h"

namespace desktop {

// Streams through Qt Multimedia in the media library, opened with the first stream.
class DesktopAudioService : public platform::AudioService {
public:
    std::unique_ptr<platform::AudioStream> open(const std::string& url,
                                                platform::AudioEvents events) override;
};

}  // namespace desktop
