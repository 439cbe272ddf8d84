#include <gtest/gtest.h>

#include <QWidget>

#include "DesktopImageDecoder.h"
#include "DesktopStage.h"
#include "DesktopSystemLinks.h"
#include "DesktopWebViewService.h"
#include "LoopbackServer.h"

namespace {

using desktoptest::spinUntil;

// The engine names a page without a title after its address; the app must see no title then,
// so that the header falls back to the menu item's title instead of showing the address.
TEST(DesktopWebViewTitleTest, APageWithoutATitleHasNone) {
    if (!desktop::DesktopWebViewService::hasWebEngine()) {
        GTEST_SKIP() << "built without Qt WebEngine";
    }
    desktoptest::LoopbackServer server;
    server.server().Get("/app", [](const httplib::Request& req, httplib::Response& res) {
        const bool titled = req.has_param("titled");
        res.set_content(std::string("<html><head>") + (titled ? "<title>Weather</title>" : "") +
                            "</head><body>Sunny</body></html>",
                        "text/html");
    });
    server.start();

    desktop::DesktopStage stage(*platform::DeviceProfile::byName("iphone"));
    desktop::DesktopImageDecoder images;
    desktop::DesktopSystemLinks links;
    desktop::DesktopWebViewService service(stage, images, links);
    QWidget host;
    host.resize(375, 667);
    service.setHost(&host);

    int completes = 0;
    platform::WebViewEvents events;
    events.onComplete = [&] { ++completes; };
    auto view = service.create(events);
    view->setViewPort({0, 0, 320, 400});
    view->load(server.url("/app?page=weather"));
    ASSERT_TRUE(spinUntil([&] { return completes == 1; }, 30000));
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(view->title(), "");

    view->load(server.url("/app?page=weather&titled=1"));
    ASSERT_TRUE(spinUntil([&] { return completes == 2; }, 30000));
    ASSERT_TRUE(spinUntil([&] { return view->title() == "Weather"; }, 30000));
}

}  // namespace
