/*
 * Hands a page to the system browser, then plays back the events a web view would send: the
 * location first, then completion or an error.
 */
#include "BrowserWebView.h"

#include <QTimer>

namespace desktop {

BrowserWebView::BrowserWebView(platform::WebViewEvents events, platform::SystemLinks& links)
    : mEvents(std::move(events)), mLinks(links) {}

void BrowserWebView::load(const std::string& url) {
    mLocation = url;
    const bool opened = mLinks.open(url);
    // Queued on the event loop, so no event fires before load has returned.
    QTimer::singleShot(0, &mContext, [this, url, opened] {
        if (mEvents.onLocationChange) {
            mEvents.onLocationChange(url);
        }
        if (opened && mEvents.onComplete) {
            mEvents.onComplete();
        } else if (!opened && mEvents.onError) {
            mEvents.onError("no browser took " + url);
        }
    });
}

}  // namespace desktop
