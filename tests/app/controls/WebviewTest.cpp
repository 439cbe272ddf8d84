/*
 * Tests which addresses a web view accepts and what happens to its native view while it is frozen.
 * encodeWebAddress decides on an address: it returns an encoded http or https address, or nothing,
 * and load() reports false for a refused one. Freezing shows a still picture and parks the native
 * view beyond the stage; unfreezing reverses both.
 */
#include <gtest/gtest.h>

#include "controls/Webview.h"
#include "kit/ImageLoader.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"
#include "tools/encodeWebAddress.h"

namespace {

// loaded is the address as it should reach the web view, or nullopt for one that is refused.
struct AddressCase {
    const char* address;
    std::optional<std::string> loaded;
};

TEST(EncodeWebAddressTest, OnlyWebAddressesPassAndTheyAreEncodedNotDropped) {
    // Outer blanks are trimmed, an inner tab is dropped and existing escapes are not encoded
    // twice. The host keeps its UTF-8 bytes while the path is encoded. Its literal is split after
    // \xBC because a hex escape would take the following c as another digit.
    const AddressCase cases[] = {
        {"http://a.example/x", "http://a.example/x"},
        {"  HTTPS://a.example/x?q=1#f\n", "HTTPS://a.example/x?q=1#f"},
        {"http://a.example/a b/c", "http://a.example/a%20b/c"},
        {"http://a.example/\xC3\xBC?q=\"<x>\"", "http://a.example/%C3%BC?q=%22%3Cx%3E%22"},
        {"http://a.example/already%20encoded", "http://a.example/already%20encoded"},
        {"http://b\xC3\xBC"
         "cher.example/",
         "http://b\xC3\xBC"
         "cher.example/"},
        {"http://a.example/li\tne", "http://a.example/line"},
        {"javascript:alert(1)", std::nullopt},
        {" JavaScript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"data:text/html,<script>alert(1)</script>", std::nullopt},
        {"ftp://a.example/", std::nullopt},
        {"http://", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::encodeWebAddress(c.address), c.loaded) << c.address;
    }
}

struct Frozen {
    Frozen() {
        view = stage.addChild(std::make_unique<app::Webview>());
        view->setSize(200, 100);
        view->setPosition(0, 50);
        world.advanceFrames(1);
        native = world.webViews().active();
    }
    sim::World world;
    kit::Stage stage{world.platform(), 2};
    app::Webview* view = nullptr;
    sim::SimWebView* native = nullptr;
};

TEST(WebviewTest, FreezingShowsAPictureAtTheDisplayScaleAndMovesTheNativeViewOffTheStage) {
    Frozen f;
    ASSERT_NE(f.native, nullptr);
    // Index 0 is the source variant's state with no picture.
    EXPECT_EQ(f.view->stillView()->source().index(), 0u);
    f.view->setFreezed(true);
    f.world.advanceFrames(1);
    EXPECT_EQ(f.native->snapshots(), 1);
    const auto* picture =
        std::get_if<std::shared_ptr<const kit::Texture>>(&f.view->stillView()->source());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ((*picture)->nativeWidth(), 400);  // 200 points at 2 pixels a point
    EXPECT_DOUBLE_EQ((*picture)->width(), 200);
    EXPECT_DOUBLE_EQ(f.view->stillView()->width(), 200);
    // The view keeps its size and starts exactly at the stage's bottom right corner, so none of it
    // is visible.
    EXPECT_DOUBLE_EQ(f.native->viewPort().x, f.stage.stageWidth());
    EXPECT_DOUBLE_EQ(f.native->viewPort().y, f.stage.stageHeight());
    EXPECT_DOUBLE_EQ(f.native->viewPort().width, 200);

    // Unfrozen, it is back in place and the picture is gone.
    f.view->setFreezed(false);
    f.world.advanceFrames(1);
    EXPECT_EQ(f.view->stillView()->source().index(), 0u);
    EXPECT_DOUBLE_EQ(f.native->viewPort().x, 0);
    EXPECT_DOUBLE_EQ(f.native->viewPort().y, 50);
}

TEST(WebviewTest, AnAddressThatIsNoWebAddressIsNeverLoaded) {
    Frozen f;
    EXPECT_FALSE(f.view->load("javascript:document.cookie"));
    EXPECT_TRUE(f.view->load("http://a.example/a b"));
    EXPECT_EQ(f.native->loads(), std::vector<std::string>{"http://a.example/a%20b"});
}

}  // namespace
