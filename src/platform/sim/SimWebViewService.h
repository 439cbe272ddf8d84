#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/WebViewService.h"

namespace sim {

class SimClock;
class SimImageDecoder;
class SimWebViewService;

// What a simulated web view finds at an address.
struct SimWebPage {
    int status = 200;
    std::string html;
    std::int64_t delayMs = 1;    // until the page has finished loading
    bool neverFinishes = false;  // a page whose loading never ends
};

// A link of the page shown, as a finger would find it: its text and where it leads.
struct SimWebLink {
    std::string text;
    std::string url;
};

// A web view that remembers what it was asked to load, what it showed and its history. With a
// page source on the service it loads pages by itself, later, from the loop (title from the
// page's <title>, links from its anchors); without one a test finishes each load with
// complete().
class SimWebView : public platform::WebView {
public:
    SimWebView(SimWebViewService& service, platform::WebViewEvents events);
    ~SimWebView() override;

    void load(const std::string& url) override;
    void setViewPort(const platform::Rect& rect) override { mViewPort = rect; }
    void setVisible(bool visible) override { mVisible = visible; }
    std::string title() const override { return mTitle; }
    std::string location() const override { return mHistory.empty() ? "" : mHistory.back(); }
    bool canGoBack() const override { return mHistory.size() > 1; }
    void goBack() override;
    std::optional<platform::DecodedImage> snapshot(double pixelsPerPoint) override;

    // Finishes the pending load by hand with that page title.
    void complete(const std::string& title = {});
    // Follows the first link of the page shown whose text contains `text`, as a tap inside
    // the page would; false when there is none.
    bool follow(const std::string& text);

    // Every address the app handed to load(), in order.
    const std::vector<std::string>& loads() const { return mLoads; }
    const std::vector<std::string>& history() const { return mHistory; }
    const std::vector<SimWebLink>& links() const { return mLinks; }
    const platform::Rect& viewPort() const { return mViewPort; }
    bool visible() const { return mVisible; }
    bool isLoading() const { return mLoading; }
    int completedLoads() const { return mCompleted; }
    int snapshots() const { return mSnapshots; }

private:
    // What the view remembers of a page it showed, for going back.
    struct Shown {
        std::string title;
        std::vector<SimWebLink> links;
    };

    void open(const std::string& url);
    void finish(const std::string& html);
    void settle();
    void fail(const std::string& error);

    SimWebViewService& mService;
    platform::WebViewEvents mEvents;
    std::vector<std::string> mLoads;
    std::vector<std::string> mHistory;
    std::vector<Shown> mShown;  // one per history entry
    std::vector<SimWebLink> mLinks;
    std::string mTitle;
    platform::Rect mViewPort;
    bool mVisible = true;
    bool mLoading = false;
    int mCompleted = 0;
    int mSnapshots = 0;
    std::uint64_t mPendingTask = 0;
};

class SimWebViewService : public platform::WebViewService {
public:
    using PageSource = std::function<std::optional<SimWebPage>(const std::string& url)>;

    SimWebViewService(SimClock& clock, SimImageDecoder& images);

    bool isSupported() const override { return true; }
    std::unique_ptr<platform::WebView> create(platform::WebViewEvents events) override;

    // Where views find their pages; none (the default) leaves every load to complete().
    void setPageSource(PageSource source) { mSource = std::move(source); }
    const PageSource& pageSource() const { return mSource; }

    // Views created so far that are still alive (in order of creation).
    const std::vector<SimWebView*>& views() const { return mViews; }
    // The newest live view that is shown, else the newest live one; null when none lives.
    SimWebView* active() const;
    void forget(SimWebView* view);

    SimClock& clock() { return mClock; }
    SimImageDecoder& images() { return mImages; }

    // The page's <title>, trimmed and with the common entities decoded.
    static std::string titleOf(const std::string& html);
    // The page's anchors with an href, resolved against the page's address.
    static std::vector<SimWebLink> linksOf(const std::string& html, const std::string& pageUrl);
    static std::string resolve(const std::string& href, const std::string& pageUrl);

private:
    SimClock& mClock;
    SimImageDecoder& mImages;
    PageSource mSource;
    std::vector<SimWebView*> mViews;
};

}  // namespace sim
