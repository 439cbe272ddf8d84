/*
 * Chooses what the kit's image loader is given for each new source: nothing, a texture, a cached
 * copy or the web address itself. A web address is resolved through LocalImageCache, and the claim
 * taken there ties the view's own download to the cache until onWebAnswer hands the answer over.
 */
#include "controls/LocalImageLoader.h"

#include "Log.h"
#include "controls/LocalImageCache.h"
#include "managers/Environment.h"

namespace app {

bool LocalImageLoader::isWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

void LocalImageLoader::setSource(const Source& source) {
    // The kit's source may be the path of a cached copy, so setting the same web address again can
    // pass this test and be resolved anew.
    if (source == this->source()) {
        return;
    }
    mClaim.reset();
    if (const auto* url = std::get_if<std::string>(&source)) {
        mWebAddress = *url;
        // Addresses come from replies: only web addresses are fetched. Anything else would
        // make the view read a local file a reply named.
        if (!url->empty() && !isWebAddress(*url)) {
            Log::warning("Picture address is not a web address, not shown: " + *url, this);
            kit::ImageLoader::setSource(Source{});
            return;
        }
        mFailureNotice.reset();
        auto& cache = LocalImageCache::instance();
        if (!url->empty() && cache.failedRecently(*url)) {
            failWithoutAsking(*url);
            return;
        }
        kit::ImageLoader::setSource(url->empty() ? source : cache.resolveForView(*url, mClaim));
        return;
    }
    mFailureNotice.reset();
    mWebAddress.clear();
    kit::ImageLoader::setSource(source);
}

void LocalImageLoader::onWebAnswer(const std::string& url, const platform::HttpResponse* response) {
    if (!mClaim.active() || url != mWebAddress) {
        return;
    }
    // The answer goes in before the claim is released, because the queue fetches an address whose
    // last view lets go without one.
    LocalImageCache::instance().keepViewAnswer(url, response);
    mClaim.reset();
}

void LocalImageLoader::failWithoutAsking(const std::string& url) {
    kit::ImageLoader::setSource(Source{});
    mFailureNotice = Environment::platform().clock->setTimeout(0, [this, url] {
        dispatchEventWith(EVENT_ERROR,
                          "no picture at " + url + " a short while ago, not asked again");
    });
}

}  // namespace app
