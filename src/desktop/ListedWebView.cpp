/*
 * Puts the wrapped view on the shared live list when constructed and takes it off before that view
 * is destroyed.
 */
#include "ListedWebView.h"

#include <algorithm>

namespace desktop {

ListedWebView::ListedWebView(std::shared_ptr<LiveViews> live,
                             std::unique_ptr<platform::WebView> view)
    : mLive(std::move(live)), mView(std::move(view)) {
    mLive->push_back(mView.get());
}

ListedWebView::~ListedWebView() {
    std::erase(*mLive, mView.get());
}

}  // namespace desktop
