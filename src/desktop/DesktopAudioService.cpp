#include "DesktopAudioService.h"

#include "DesktopAudioStream.h"

namespace desktop {

std::unique_ptr<platform::AudioStream> DesktopAudioService::open(const std::string& url,
                                                                 platform::AudioEvents events) {
    return std::make_unique<DesktopAudioStream>(url, std::move(events));
}

}  // namespace desktop
