/*
 * Plays a web view without a browser: pages come as HTML from the service's page source, and
 * regular expressions pick out their title and links. A navigation goes through open(), which
 * extends the history and posts one task on the simulated clock; that task ends in finish() or
 * fail(). Each view has at most one such task, so a new navigation, goBack() or complete() cancels
 * the one before it. mHistory and mShown grow and shrink together, one entry per page. Views hold
 * a reference to their service and use it in their destructor, so the service must outlive them.
 */
#include "SimWebViewService.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "SimClock.h"
#include "SimImageDecoder.h"

namespace sim {

namespace {

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string decodeEntities(std::string text) {
    // The ampersand comes last so that text is decoded once: "&amp;lt;" ends as "&lt;", not as
    // "<".
    static const std::pair<const char*, const char*> ENTITIES[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : ENTITIES) {
        const std::string from(entity);
        // The search goes on after the character just put in, so "&amp;amp;" becomes "&amp;" and
        // is not decoded again.
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
            text.replace(at, from.size(), plain);
        }
    }
    return text;
}

std::string withoutTags(const std::string& html) {
    static const std::regex TAG("<[^>]*>");
    return trim(decodeEntities(std::regex_replace(html, TAG, "")));
}

// An address that starts with a scheme (letters, then letters, digits, "+", "-" or ".", then
// ":") stands on its own; anything else is relative to the page.
bool hasScheme(const std::string& href) {
    const auto colon = href.find(':');
    if (colon == std::string::npos || colon == 0 ||
        !std::isalpha(static_cast<unsigned char>(href[0]))) {
        return false;
    }
    return std::all_of(
        href.begin(), href.begin() + static_cast<std::ptrdiff_t>(colon),
        [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

bool isWebPage(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Without a colon the whole address was taken as the scheme, so a bare "http" has to be turned
    // down here.
    return url.find(':') != std::string::npos && (scheme == "http" || scheme == "https");
}

std::string originOf(const std::string& url) {
    const auto scheme = url.find("://");
    // The search starts behind "://", or its own slashes would end the origin. With no slash after
    // the host, the whole address is returned.
    const auto path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return url.substr(0, path);
}

}  // namespace

SimWebView::SimWebView(SimWebViewService& service, platform::WebViewEvents events)
    : mService(service), mEvents(std::move(events)) {}

SimWebView::~SimWebView() {
    // The waiting task holds a plain pointer to this view, so it must not run once the view is
    // gone.
    mService.clock().cancel(mPendingTask);
    mService.forget(this);
}

void SimWebView::load(const std::string& url) {
    // Only addresses passed to load() are listed here; links followed go straight to open().
    mLoads.push_back(url);
    open(url);
}

void SimWebView::open(const std::string& url) {
    mService.clock().cancel(mPendingTask);
    mPendingTask = 0;
    mHistory.push_back(url);
    // An empty entry holds the page's place until it finishes. If the page is left earlier,
    // goBack() brings it back with no title and no links.
    mShown.push_back({});
    mLoading = true;
    if (mEvents.onLocationChange) {
        mEvents.onLocationChange(url);
    }
    const auto& source = mService.pageSource();
    // Without a page source the view goes on loading until complete() is called.
    if (!source) {
        return;
    }
    auto page = source(url);
    if (!page || page->status != 200) {
        const std::string error = page ? "HTTP " + std::to_string(page->status) : "no such page";
        // Errors are posted as well, so onError arrives after open() has returned. A status of
        // 404, for instance, reports "HTTP 404".
        mPendingTask = mService.clock().post(1, [this, error] { fail(error); });
        return;
    }
    if (page->neverFinishes) {
        return;
    }
    // Even a delay of 0 waits 1 ms, so a page does not complete inside the call that opened it.
    mPendingTask = mService.clock().post(std::max<std::int64_t>(1, page->delayMs),
                                         [this, html = page->html] { finish(html); });
}

void SimWebView::finish(const std::string& html) {
    mPendingTask = 0;
    mTitle = SimWebViewService::titleOf(html);
    mLinks = SimWebViewService::linksOf(html, location());
    if (!mShown.empty()) {
        // Kept for goBack(), which shows the page again without asking the page source.
        mShown.back() = {mTitle, mLinks};
    }
    settle();
}

// The shared end of a successful load. State is updated before the callback, so a handler that
// starts another navigation is not overwritten afterwards.
void SimWebView::settle() {
    mLoading = false;
    ++mCompleted;
    if (mEvents.onComplete) {
        mEvents.onComplete();
    }
}

void SimWebView::fail(const std::string& error) {
    mPendingTask = 0;
    mLoading = false;
    if (mEvents.onError) {
        mEvents.onError(error);
    }
}

void SimWebView::complete(const std::string& title) {
    // Otherwise a page still on its way would finish later and replace this title.
    mService.clock().cancel(mPendingTask);
    mPendingTask = 0;
    mTitle = title;
    mLinks.clear();
    if (!mShown.empty()) {
        mShown.back() = {mTitle, {}};
    }
    settle();
}

void SimWebView::goBack() {
    if (!canGoBack()) {
        return;
    }
    mService.clock().cancel(mPendingTask);
    mHistory.pop_back();
    // Both stacks lose their top together, so their last entries again describe the same page.
    mShown.pop_back();
    mLoading = true;
    if (mEvents.onLocationChange) {
        mEvents.onLocationChange(mHistory.back());
    }
    // The page comes back from the view's own cache, as it was shown.
    mPendingTask = mService.clock().post(1, [this] {
        mPendingTask = 0;
        mTitle = mShown.back().title;
        mLinks = mShown.back().links;
        settle();
    });
}

// Takes the first link whose text contains the given text, so "Next" also matches "Next page". The
// result says whether a link was found, even if it leads out of the view and nobody listens.
bool SimWebView::follow(const std::string& text) {
    for (const auto& link : mLinks) {
        if (link.text.find(text) != std::string::npos) {
            // Copied because a handler called below may change mLinks, for example through
            // complete(), and leave the reference dangling.
            const std::string url = link.url;
            // As in the window: only web pages replace the page.
            if (!isWebPage(url)) {
                if (mEvents.onLinkOut) {
                    mEvents.onLinkOut(url);
                }
                return true;
            }
            open(url);
            return true;
        }
    }
    return false;
}

std::optional<platform::DecodedImage> SimWebView::snapshot(double pixelsPerPoint) {
    ++mSnapshots;
    // Fractions are cut off: 100.5 points at 1.5 pixels per point give 150 pixels. An empty view
    // port yields no picture but still counts as a snapshot.
    const int width = static_cast<int>(mViewPort.width * pixelsPerPoint);
    const int height = static_cast<int>(mViewPort.height * pixelsPerPoint);
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return mService.images().decode(SimImageDecoder::fakePng(width, height));
}

SimWebViewService::SimWebViewService(SimClock& clock, SimImageDecoder& images)
    : mClock(clock), mImages(images) {}

std::unique_ptr<platform::WebView> SimWebViewService::create(platform::WebViewEvents events) {
    auto view = std::make_unique<SimWebView>(*this, std::move(events));
    // The caller owns the view; the list keeps a bare pointer, which the view's destructor takes
    // out through forget().
    mViews.push_back(view.get());
    return view;
}

// The newest visible view wins; if none is visible, the newest one is returned, or null when there
// are no views.
SimWebView* SimWebViewService::active() const {
    for (auto it = mViews.rbegin(); it != mViews.rend(); ++it) {
        if ((*it)->visible()) {
            return *it;
        }
    }
    return mViews.empty() ? nullptr : mViews.back();
}

void SimWebViewService::forget(SimWebView* view) {
    std::erase(mViews, view);
}

std::string SimWebViewService::titleOf(const std::string& html) {
    static const std::regex TITLE("<title[^>]*>([\\s\\S]*?)</title>", std::regex::icase);
    std::smatch match;
    return std::regex_search(html, match, TITLE) ? withoutTags(match[1].str()) : std::string{};
}

std::vector<SimWebLink> SimWebViewService::linksOf(const std::string& html,
                                                   const std::string& pageUrl) {
    // Matches a quoted href among an anchor's attributes. The inner text is matched lazily, so it
    // stops at the first closing tag and two links in a row stay apart; it may span lines.
    static const std::regex ANCHOR(
        "<a\\s[^>]*?href\\s*=\\s*[\"']([^\"']*)[\"'][^>]*>([\\s\\S]*?)</a>", std::regex::icase);
    std::vector<SimWebLink> links;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), ANCHOR);
         it != std::sregex_iterator(); ++it) {
        links.push_back(
            {withoutTags((*it)[2].str()), resolve(decodeEntities((*it)[1].str()), pageUrl)});
    }
    return links;
}

std::string SimWebViewService::resolve(const std::string& href, const std::string& pageUrl) {
    if (hasScheme(href)) {
        return href;
    }
    if (href.rfind("//", 0) == 0) {
        // An address starting with two slashes names its own host and takes just the scheme from
        // the page. This test must precede the one for a single slash, which would match too.
        return pageUrl.substr(0, pageUrl.find(':') + 1) + href;
    }
    if (href.rfind('/', 0) == 0) {
        return originOf(pageUrl) + href;
    }
    const std::string page = pageUrl.substr(0, pageUrl.find_first_of("?#"));
    if (href.rfind('?', 0) == 0) {
        return page + href;
    }
    if (href.rfind('#', 0) == 0) {
        // A fragment keeps the page's query, whereas a "?" address replaces it: on "/list?p=2",
        // "#top" gives "/list?p=2#top" and "?p=3" gives "/list?p=3".
        return pageUrl.substr(0, pageUrl.find('#')) + href;
    }
    const auto slash = page.rfind('/');
    const std::string origin = originOf(pageUrl);
    // From "/shop/index.html", "cart.html" becomes "/shop/cart.html". If the page has no path, the
    // last slash found belongs to "://", so the root of the origin is used instead.
    const std::string folder = slash == std::string::npos || slash < origin.size()
                                   ? origin + "/"
                                   : page.substr(0, slash + 1);
    return folder + href;
}

}  // namespace sim
