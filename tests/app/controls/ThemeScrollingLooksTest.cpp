/*
 * Checks what AppTheme does to stock controls: scroll physics and backgrounds per device, scroll
 * bar thumbs, page symbols, the drawer overlay and section headers. ThemeLooks starts a world for
 * a named device, loads the assets and then builds the theme; a control passed through styled()
 * joins the stage afterwards, gets a frame and is then inspected. The styled parts are found by
 * casting skins and children to their concrete types, so a skin of another type fails at the null
 * check before its values are read.
 */
#include <gtest/gtest.h>

#include "AppTheme.h"
#include "controls/SectionHeaderRenderer.h"
#include "kit/Drawers.h"
#include "kit/GroupedList.h"
#include "kit/HorizontalLayout.h"
#include "kit/List.h"
#include "kit/PageIndicator.h"
#include "kit/Quad.h"
#include "kit/ScrollContainer.h"
#include "kit/SimpleScrollBar.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "managers/Assets.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::AppTheme;

// The first picture among a control's children, or null.
kit::Image* firstImage(const kit::DisplayObjectContainer& container) {
    // Looks at direct children only, in display order; a picture nested deeper is not found.
    for (std::size_t i = 0; i < container.numChildren(); ++i) {
        if (auto* image = dynamic_cast<kit::Image*>(container.getChildAt(i))) {
            return image;
        }
    }
    return nullptr;
}

// The members end in reverse order: the theme first, then the stage with the controls it styled,
// and the world last, since the stage was built from its platform.
class ThemeLooks {
public:
    explicit ThemeLooks(const std::string& device) : world(device) {
        world.installPackage();
        app::Environment::init(world.platform());
        app::Assets::init();
        world.advance(100);
        // Built only after the 100 ms in which the assets load, because the skins use their
        // textures.
        theme = std::make_unique<AppTheme>();
    }

    // Hands the control to the stage and returns a plain pointer to it, valid as long as this
    // object lives. Settings that must be there when the control is first laid out, such as its
    // size or data, are made before the call. The 20 ms give it a frame to be styled and
    // validated.
    template <typename T>
    T* styled(std::unique_ptr<T> control) {
        T* raw = stage.addChild(std::move(control));
        world.advance(20);
        return raw;
    }

    sim::World world;
    kit::Stage stage{world.platform()};
    std::unique_ptr<AppTheme> theme;
};

// What a device is expected to give: the first two numbers hold for all three scrollers, while
// containerElastic concerns the plain container alone, as lists bounce on each platform.
struct Physics {
    const char* device;
    double throwElasticity;
    double snapSeconds;
    bool containerElastic;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const Physics& c, std::ostream* os) {
    *os << c.device;
}

class ThemeScrollingTest : public ::testing::TestWithParam<Physics> {};

TEST_P(ThemeScrollingTest, ScrollersTakeThePlatformsPhysicsAndListsAlwaysBounce) {
    const Physics& p = GetParam();
    ThemeLooks looks(p.device);
    auto* container = looks.styled(std::make_unique<kit::ScrollContainer>());
    auto* list = looks.styled(std::make_unique<kit::List>());
    auto* grouped = looks.styled(std::make_unique<kit::GroupedList>());
    // The casts to the base class give the braced list a single element type, without which the
    // loop would not compile.
    for (kit::Scroller* scroller :
         {static_cast<kit::Scroller*>(container), static_cast<kit::Scroller*>(list),
          static_cast<kit::Scroller*>(grouped)}) {
        EXPECT_DOUBLE_EQ(scroller->throwElasticity(), p.throwElasticity);
        EXPECT_DOUBLE_EQ(scroller->elasticSnapDuration(), p.snapSeconds);
    }
    EXPECT_EQ(container->hasElasticEdges(), p.containerElastic);
    for (kit::Scroller* scroller :
         {static_cast<kit::Scroller*>(list), static_cast<kit::Scroller*>(grouped)}) {
        EXPECT_TRUE(scroller->hasElasticEdges());
        auto* ground = dynamic_cast<kit::Quad*>(scroller->backgroundSkin());
        // Stops here if the background is missing or is no plain quad; the next line would
        // otherwise follow a null pointer.
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->color(), 0xFFFFFFu);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, ThemeScrollingTest,
                         ::testing::Values(Physics{"iphone", 0.05, 0.5, true},
                                           Physics{"ipad", 0.05, 0.5, true},
                                           Physics{"android-phone", 0, 0.1, false},
                                           Physics{"android-tablet", 0, 0.1, false}),
                         [](const ::testing::TestParamInfo<Physics>& param) {
                             std::string name = param.param.device;
                             // Hyphens are not allowed in test names, so "android-phone" becomes
                             // "androidphone".
                             std::erase(name, '-');
                             return name;
                         });

TEST(ThemeLooksTest, ScrollingContentShowsTintedThumbs) {
    ThemeLooks looks("android-tablet");
    auto created = std::make_unique<kit::ScrollContainer>();
    created->setSize(100, 100);
    // Four times the height of its container, so there is something to scroll and a vertical bar
    // to look at.
    auto content = std::make_unique<kit::Quad>(100, 400);
    created->addChild(std::move(content));
    auto* container = looks.styled(std::move(created));
    ASSERT_NE(container->verticalScrollBar(), nullptr);
    // The thumb is a child of the bar, not the bar itself. Its texture is compared by identity
    // with the one the assets hand out, so an equal-looking copy would not pass.
    kit::Image* thumb = firstImage(*container->verticalScrollBar());
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->color(), AppTheme::COLOR_SECONDARY);
    EXPECT_EQ(thumb->texture(), app::Assets::getTexture("vertical-scroller-thumb"));
}

TEST(ThemeLooksTest, PageIndicatorSymbolsAreTheAppsInTheIconColour) {
    ThemeLooks looks("iphone");
    auto created = std::make_unique<kit::PageIndicator>();
    created->setPageCount(3);
    created->setSelectedIndex(1);
    auto* indicator = looks.styled(std::move(created));
    int normal = 0;
    int selected = 0;
    for (std::size_t i = 0; i < indicator->numChildren(); ++i) {
        auto* symbol = dynamic_cast<kit::Image*>(indicator->getChildAt(i));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->color(), AppTheme::COLOR_ICONS);
        // Each comparison adds 1 or 0. With three pages and the second one selected, the totals
        // must be two normal symbols and one selected; a symbol with a foreign texture would leave
        // the sum short.
        normal += symbol->texture() == app::Assets::getTexture("page-indicator-normal");
        selected += symbol->texture() == app::Assets::getTexture("page-indicator-selected");
    }
    EXPECT_EQ(normal, 2);
    EXPECT_EQ(selected, 1);
}

TEST(ThemeLooksTest, DrawerOverlayIsTranslucentBlack) {
    ThemeLooks looks("android-tablet");
    auto* drawers = looks.styled(std::make_unique<kit::Drawers>());
    auto* overlay = dynamic_cast<kit::Quad*>(drawers->overlaySkin());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->color(), 0x000000u);
    drawers->setLeftDrawer(std::make_unique<kit::Quad>(200, 200));
    // A duration of 0 opens the drawer without an animation, so one frame later the overlay has
    // its final alpha and not a value on the way there.
    drawers->toggleLeftDrawer(0);
    looks.world.advance(20);
    EXPECT_DOUBLE_EQ(overlay->alpha(), 0.4);
}

TEST(ThemeLooksTest, SectionHeadersAreCentredRowBackgroundsWithBoldLargeText) {
    ThemeLooks looks("android-tablet");
    auto created = std::make_unique<kit::GroupedList>();
    created->setSize(320, 400);
    // Both factories and the data are set before the list reaches the stage. The data is one
    // group, with a string as its header and a single item, so the header to inspect has index 0.
    created->setItemRendererFactory(
        [] { return std::make_unique<kit::GroupedListItemRenderer>(); });
    created->setHeaderRendererFactory(
        [] { return std::make_unique<app::SectionHeaderRenderer>(); });
    created->setDataProvider({{std::any(std::string("Centre Court")), {std::any(1)}}});
    auto* list = looks.styled(std::move(created));
    auto* header = dynamic_cast<app::SectionHeaderRenderer*>(list->headerRenderer(0));
    ASSERT_NE(header, nullptr);
    auto* background = dynamic_cast<kit::Image*>(header->backgroundSkin());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->texture(), app::Assets::getTexture("menu-renderer-up"));
    ASSERT_TRUE(background->scale9Grid().has_value());
    // The width of the middle part that stretches; the borders around it keep their size when the
    // row grows to the list's width.
    EXPECT_DOUBLE_EQ(background->scale9Grid()->width, 44);
    ASSERT_NE(header->label(), nullptr);
    EXPECT_EQ(header->label()->text(), "Centre Court");
    EXPECT_TRUE(header->label()->textFormat().bold);
    EXPECT_EQ(header->label()->textFormat().size, AppTheme::FONT_EXTRA_LARGE);
    auto* layout = dynamic_cast<kit::HorizontalLayout*>(header->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_DOUBLE_EQ(layout->paddingTop(), 12);
    EXPECT_DOUBLE_EQ(layout->paddingBottom(), 12);
    // Compares the middle of the label with the middle of the header on each axis. Half a point of
    // difference is allowed, since text sizes and rounding seldom divide evenly.
    const double labelMiddle = header->label()->x() + header->label()->width() / 2;
    EXPECT_NEAR(labelMiddle, header->width() / 2, 0.5);
    const double labelCentre = header->label()->y() + header->label()->height() / 2;
    EXPECT_NEAR(labelCentre, header->height() / 2, 0.5);
}

}  // namespace
