#include "controls/LocalImageLoader.h"

#include "controls/LocalImageCache.h"

namespace app {

void LocalImageLoader::setSource(const Source& source) {
    if (source == this->source()) {
        return;
    }
    if (const auto* url = std::get_if<std::string>(&source)) {
        mWebAddress = *url;
        kit::ImageLoader::setSource(LocalImageCache::instance().resolve(*url));
        return;
    }
    mWebAddress.clear();
    kit::ImageLoader::setSource(source);
}

}  // namespace app
