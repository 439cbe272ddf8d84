/*
 * Opens streams through the media plugin; where that offers no interface, the caller still gets a
 * stream object, the unavailable one, rather than null.
 */
#include "DesktopAudioService.h"

#include "MediaPlugin.h"
#include "UnavailableAudioStream.h"

namespace desktop {

std::unique_ptr<platform::AudioStream> DesktopAudioService::open(const std::string& url,
                                                                 platform::AudioEvents events) {
    if (const auto* api = MediaPlugin::instance().api()) {
        return api->openAudio(url, std::move(events));
    }
    return std::make_unique<UnavailableAudioStream>(std::move(events));
}

}  // namespace desktop
