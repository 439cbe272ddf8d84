#pragma once

#include <string_view>

#include "kit/ImageLoader.h"

namespace app {

// The image view for every picture from the web: a web address is shown from its cached copy
// once one exists (in this and every later run), and otherwise from the network while one
// shared download queue makes the copy. Textures and no source bypass the cache; a text that
// is no http(s) address shows nothing (files are read only from the cache's own copies).
class LocalImageLoader : public kit::ImageLoader {
public:
    void setSource(const Source& source) override;
    // The web address last asked for (the source may be its cached copy), or empty.
    const std::string& webAddress() const { return mWebAddress; }

    static bool isWebAddress(std::string_view address);

private:
    // Shows nothing and tells of the failure a turn later, as a failed download would.
    void failWithoutAsking(const std::string& url);

    std::string mWebAddress;
    platform::Subscription mFailureNotice;
};

}  // namespace app
