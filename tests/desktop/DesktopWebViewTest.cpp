/*
 * Drives DesktopWebViewService with real pages from a loopback server: loading and history, the
 * view's place over the stage, snapshots and screenshots, refused addresses, links handed to the
 * app, and the host's native window. Each test builds a stage, an image decoder, system links and
 * the service, names a host widget with setHost() and only then creates a view. Loading is
 * asynchronous, so the tests spin the loop until a counter raised by the view's events, or the
 * view itself, shows the result. Each of them skips itself in a build without Qt WebEngine.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include "DesktopImageDecoder.h"
#include "DesktopStage.h"
#include "DesktopSystemLinks.h"
#include "DesktopWebViewService.h"
#include "LoopbackServer.h"

namespace {

using desktoptest::spinUntil;

TEST(DesktopWebViewTest, LoadsAPageOverTheStageWithTitleHistoryAndSnapshot) {
    if (!desktop::DesktopWebViewService::hasWebEngine()) {
        GTEST_SKIP() << "built without Qt WebEngine";
    }
    desktoptest::LoopbackServer server;
    server.server().Get("/a", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><head><title>First</title></head><body>a</body></html>",
                        "text/html");
    });
    server.server().Get("/b", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><head><title>Second</title></head><body>b</body></html>",
                        "text/html");
    });
    server.start();

    desktop::DesktopStage stage(*platform::DeviceProfile::byName("iphone"));
    // Two pixels a point at half the window's scale make one widget pixel a point. Window geometry
    // and snapshot size therefore differ, and a mix-up of the two would show.
    stage.setPixelsPerPoint(2);
    stage.setWindowScale(0.5);
    desktop::DesktopImageDecoder images;
    desktop::DesktopSystemLinks links;
    // Built from the three objects above, which are declared first and so outlive it.
    desktop::DesktopWebViewService service(stage, images, links);
    QWidget host;
    host.resize(375, 667);
    // This test shows neither the host nor the view, so loading and the snapshot have to work
    // while hidden.
    service.setHost(&host);

    int completes = 0;
    std::vector<std::string> locations;
    platform::WebViewEvents events;
    // The events write into locals by reference; those are declared ahead of the view, which is
    // destroyed before them.
    events.onComplete = [&] { ++completes; };
    events.onLocationChange = [&](const std::string& url) { locations.push_back(url); };
    auto view = service.create(events);
    view->setViewPort({10, 20, 100, 200});
    view->load(server.url("/a"));
    // load() only starts the page; completion must not be reported from inside the call.
    EXPECT_EQ(completes, 0);
    ASSERT_TRUE(spinUntil([&] { return completes == 1; }, 30000));
    EXPECT_EQ(view->title(), "First");
    EXPECT_FALSE(view->canGoBack());
    view->load(server.url("/b"));
    ASSERT_TRUE(spinUntil([&] { return completes == 2; }, 30000));
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    // Waits for the title and not for the counter, so the test does not depend on whether going
    // back counts as another completed load.
    ASSERT_TRUE(spinUntil([&] { return view->title() == "First"; }, 30000));
    EXPECT_EQ(locations.front(), server.url("/a"));

    // The test gave the host no children, so the widget found is the one the service put there.
    auto* native = host.findChild<QWidget*>();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->geometry(), QRect(10, 20, 100, 200));  // points * 2 * 0.5
    // At two pixels a point, whatever the window's scale: the picture of the view port.
    const auto snapshot = view->snapshot(2);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->width, 200);
    EXPECT_EQ(snapshot->height, 400);
    EXPECT_EQ(images.image(snapshot->handle)->width(), 200);
    // The snapshot is a texture in the image decoder, and whoever asked for it has to release it.
    // Without this the count of live textures below would not reach 0.
    images.release(snapshot->handle);
    view.reset();
    EXPECT_EQ(images.liveTextures(), 0u);
}

TEST(DesktopWebViewTest, PaintsItsPageIntoAScreenshotAndRefusesNonWebAddresses) {
    if (!desktop::DesktopWebViewService::hasWebEngine()) {
        GTEST_SKIP() << "built without Qt WebEngine";
    }
    desktoptest::LoopbackServer server;
    // Without a margin the red fills the view port right to its edges.
    server.server().Get("/red", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><title>Red</title></head>"
            "<body style='margin:0;background:#ff0000'></body></html>",
            "text/html");
    });
    server.start();

    desktop::DesktopStage stage(*platform::DeviceProfile::byName("iphone"));
    stage.setPixelsPerPoint(2);
    desktop::DesktopImageDecoder images;
    desktop::DesktopSystemLinks links;
    desktop::DesktopWebViewService service(stage, images, links);
    QWidget host;
    // The stage's 375 by 667 points at two pixels each.
    host.resize(750, 1334);
    host.show();
    service.setHost(&host);

    int completes = 0;
    platform::WebViewEvents events;
    events.onComplete = [&] { ++completes; };
    auto view = service.create(events);
    view->setViewPort({10, 20, 100, 50});
    view->setVisible(true);
    view->load(server.url("/red"));
    ASSERT_TRUE(spinUntil([&] { return completes == 1; }, 30000));

    QImage shot(stage.stageWidth(), stage.stageHeight(), QImage::Format_ARGB32_Premultiplied);
    // White marks whatever the service does not paint.
    shot.fill(Qt::white);
    // A completed load does not mean that the page has been drawn yet, so this paints again and
    // again until the red arrives.
    ASSERT_TRUE(spinUntil(
        [&] {
            QPainter painter(&shot);
            service.paintOver(painter);
            // Point (60, 45) is the middle of the view port, pixel (120, 90). Green is checked as
            // well, because the white background also has a red value of 255.
            return QColor(shot.pixel(60 * 2, 45 * 2)).red() == 255 &&
                   QColor(shot.pixel(60 * 2, 45 * 2)).green() == 0;
        },
        10000));
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(Qt::white));  // outside the view port

    // A script or data address never replaces the page.
    view->load("data:text/html,<title>Data</title>");
    view->load("javascript:document.title='Script'");
    // Runs the loop for a second, so that a load that was let through would have time to change
    // the title or the address.
    spinUntil([] { return false; }, 1000);
    EXPECT_EQ(view->location(), server.url("/red"));
    EXPECT_NE(view->title(), "Data");
    EXPECT_NE(view->title(), "Script");
    // A refused address does not report a completed load either.
    EXPECT_EQ(completes, 1);
}

TEST(DesktopWebViewTest, APagesLinkThatIsNoWebPageGoesToTheAppAndThePageStays) {
    if (!desktop::DesktopWebViewService::hasWebEngine()) {
        GTEST_SKIP() << "built without Qt WebEngine";
    }
    desktoptest::LoopbackServer server;
    for (const std::string target : {"mailto:desk@example.com", "app://3", "tel:+4971100000"}) {
        // The scheme names the page: "tel:+4971100000" is served at /out/tel, which the loop below
        // builds again from the scheme alone.
        const std::string path = "/out/" + target.substr(0, target.find(':'));
        // The target is captured by value, because the handler runs long after the loop variable
        // is gone.
        server.server().Get(path, [target](const httplib::Request&, httplib::Response& res) {
            // The link is a block across the full width and 100 pixels high, so a click at (20,
            // 20) is sure to hit it.
            res.set_content(
                "<html><head><title>Out</title></head><body style='margin:0'>"
                "<a href='" +
                    target +
                    "' style='display:block;width:100%;height:100px'>out</a>"
                    "</body></html>",
                "text/html");
        });
    }
    server.start();

    desktop::DesktopStage stage(*platform::DeviceProfile::byName("iphone"));
    desktop::DesktopImageDecoder images;
    desktop::DesktopSystemLinks links;
    desktop::DesktopWebViewService service(stage, images, links);
    QWidget host;
    host.resize(375, 667);
    service.setHost(&host);

    std::vector<std::string> out;
    int completes = 0;
    platform::WebViewEvents events;
    events.onComplete = [&] { ++completes; };
    events.onLinkOut = [&](const std::string& url) { out.push_back(url); };
    auto view = service.create(events);
    view->setViewPort({0, 0, 100, 100});
    view->setVisible(true);
    host.show();
    for (const char* scheme : {"mailto", "app", "tel"}) {
        // Both counters run on through the three rounds, so each round compares with where it
        // began.
        const std::size_t before = out.size();
        const int loaded = completes;
        view->load(server.url(std::string("/out/") + scheme));
        ASSERT_TRUE(spinUntil([&] { return completes == loaded + 1; }, 30000)) << scheme;
        // A finger on the link: the engine follows a page's link only for a user's gesture.
        auto* native = host.findChild<QWidget*>();
        ASSERT_NE(native, nullptr);
        // The web view takes its input in an inner widget, which it names as its focus proxy;
        // mouse events sent to the outer widget would not reach the page.
        QWidget* target = native->focusProxy() ? native->focusProxy() : native;
        // A page that has loaded may not take input yet, so the click is repeated until one gets
        // through. Each try waits up to a second for the link and ends as soon as it is reported.
        ASSERT_TRUE(spinUntil(
            [&] {
                for (const auto kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    // Qt wants the button that caused the event and then the buttons still held
                    // down, of which there are none at the release.
                    QMouseEvent click(
                        kind, QPointF(20, 20), target->mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                        kind == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
                    QCoreApplication::sendEvent(target, &click);
                }
                return spinUntil([&] { return out.size() == before + 1; }, 1000);
            },
            30000))
            << scheme;
        EXPECT_EQ(view->location(), server.url(std::string("/out/") + scheme));
    }
    // Comparing the whole list also rules out links reported twice or in another order.
    EXPECT_EQ(out,
              (std::vector<std::string>{"mailto:desk@example.com", "app://3", "tel:+4971100000"}));
    EXPECT_EQ(completes, 3) << "no page replaced the one that asked";
}

}  // namespace

namespace {

// On a display of its own: the offscreen platform composes no window on the GPU, so there the
// window is never made again and the test would prove nothing.
TEST(DesktopWindowTest, AddingTheFirstWebViewKeepsTheNativeWindow) {
    if (!desktop::DesktopWebViewService::hasWebEngine()) {
        GTEST_SKIP() << "built without Qt WebEngine";
    }
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfb.isEmpty()) {
            GTEST_SKIP() << "no xvfb-run for a display";
        }
        QProcess child;
        // Starts from a copy of this process's environment and overrides the platform, or the
        // child would inherit offscreen as well.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same test program under a virtual X display, limited to this suite; -a picks a
        // free display number. The child sees the xcb platform, so it passes over this branch and
        // does the real check.
        child.start(xvfb, {QStringLiteral("-a"), QCoreApplication::applicationFilePath(),
                           QStringLiteral("--gtest_filter=DesktopWindowTest.*")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // An exit code of 0 is not enough, since a skipped test gives that too; the output has to
        // say that one test passed.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    desktop::DesktopStage stage(*platform::DeviceProfile::byName("iphone"));
    desktop::DesktopImageDecoder images;
    desktop::DesktopSystemLinks links;
    desktop::DesktopWebViewService service(stage, images, links);
    QWidget window;
    window.resize(375, 667);
    (new QWidget(&window))->resize(375, 667);  // the stage, painted on the raster
    service.setHost(&window);
    window.show();
    // Gives the shown window time to settle before its identity is noted.
    spinUntil([] { return false; }, 200);
    const QWindow* handle = window.windowHandle();
    ASSERT_NE(handle, nullptr);
    const WId id = window.winId();
    // This is the first web view in the window, the moment at which Qt might replace the native
    // window with one that can compose on the GPU.
    auto view = service.create({});
    view->setViewPort({0, 0, 100, 100});
    view->setVisible(true);
    // A replacement could come from the loop after the view is shown, so the loop runs for a
    // second before the comparison.
    spinUntil([] { return false; }, 1000);
    EXPECT_EQ(window.windowHandle(), handle) << "the window was made again";
    // Checked besides the pointer, because a QWindow can stay the same object while the native
    // window beneath it is destroyed and created anew.
    EXPECT_EQ(window.winId(), id);
}

}  // namespace
