#pragma once

#include <string_view>

#include "kit/ImageLoader.h"

namespace app {

// The image view for every picture from the web: a web address is shown from its cached copy
// once one exists (in this and every later run), and otherwise from the network, the view's
// own download making the copy (the cache's shared queue makes it when the view goes before its
// picture came). Textures and no source bypass the cache; a text that is no http(s) address
// shows nothing (files are read only from the cache's own copies).
class LocalImageLoader : public kit::ImageLoader {
public:
    void setSource(const Source& source) override;
    // The web address last asked for (the source may be its cached copy), or empty.
    const std::string& webAddress() const { return mWebAddress; }

    static bool isWebAddress(std::string_view address);

protected:
    void onWebAnswer(const std::string& url, const platform::HttpResponse* response) override;

private:
    // Shows nothing and tells of the failure a turn later, as a failed download would.
    void failWithoutAsking(const std::string& url);

    std::string mWebAddress;
    platform::Subscription mFailureNotice;
    // Held while this view fetches a picture that has no copy yet (see LocalImageCache).
    platform::Subscription mClaim;
};

}  // namespace app
