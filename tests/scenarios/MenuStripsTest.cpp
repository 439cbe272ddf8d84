/*
 * Checks the horizontal strips in the menu on several phone types: where the social icons sit and
 * which texture caches the tiles share. Each test starts a session for the device under test and
 * scrolls down the menu in steps, since only rows on show can be found. The helpers pick out the
 * socials strip by the type of its item renderers, as picture strips use the same row class.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SimSession.h"
#include "StageObjects.h"
#include "controls/LocalImageLoader.h"
#include "kit/List.h"
#include "kit/Stage.h"
#include "kit/TextureCache.h"
#include "views/renderers/menu/SlideshowMenuItemRenderer.h"
#include "views/renderers/menu/SlideshowMenuItemSocialsInnerRenderer.h"

namespace {

using velantis_sim::SimSession;

// The icons of the socials strip as the strip places them, left to right.
std::vector<kit::Rectangle> socialIcons(SimSession& session) {
    // Returns the icons of the first shown row that has any. Positions are relative to the parent,
    // not the stage, so they can be compared with the strip's own width.
    for (auto* row : scenario::shownRows<app::SlideshowMenuItemRenderer>(*session.stage())) {
        kit::List* strip = row->strip();
        std::vector<kit::Rectangle> icons;
        for (int i = 0; i < static_cast<int>(strip->dataProvider().size()); ++i) {
            auto* icon = dynamic_cast<app::SlideshowMenuItemSocialsInnerRenderer*>(
                strip->itemToItemRenderer(i));
            // The cast gives null for an ordinary picture tile and for an item without a renderer,
            // so other strips end up with an empty list.
            if (icon) {
                icons.push_back({icon->x(), icon->y(), icon->width(), icon->height()});
            }
        }
        if (!icons.empty()) {
            return icons;
        }
    }
    // Empty tells the caller that the strip is not on show yet and that it should scroll on.
    return {};
}

double socialsStripWidth(SimSession& session) {
    for (auto* row : scenario::shownRows<app::SlideshowMenuItemRenderer>(*session.stage())) {
        // Looking at the first item's renderer is enough to tell the strips apart; the earlier
        // check skips the work while no icons are shown.
        if (!socialIcons(session).empty() &&
            dynamic_cast<app::SlideshowMenuItemSocialsInnerRenderer*>(
                row->strip()->itemToItemRenderer(0))) {
            return row->strip()->viewWidth();
        }
    }
    return 0;
}

class MenuStripsTest : public ::testing::TestWithParam<const char*> {};

// The social icons, fewer than fill the strip, sit in its middle.
TEST_P(MenuStripsTest, TheSocialIconsAreCentredInTheirStrip) {
    SimSession::Options options;
    options.device = GetParam();
    SimSession session(options);
    session.advance(3000);
    // Stops as soon as icons appear, and gives up after 12 drags so that a missing strip fails the
    // test instead of looping on.
    for (int i = 0; i < 12 && socialIcons(session).empty(); ++i) {
        session.drag(160, 500, 160, 250, 400);
        session.advance(1500);
    }
    const auto icons = socialIcons(session);
    ASSERT_FALSE(icons.empty());
    const double width = socialsStripWidth(session);
    // Centring means something only when the icons leave room. In a strip 320 wide, icons from 60
    // to 260 leave 60 on both sides.
    ASSERT_GT(width, icons.back().right());
    const double left = icons.front().x;
    const double right = width - icons.back().right();
    EXPECT_NEAR(left, right, 1.0) << "left " << left << ", right " << right;
}

// On phones every picture tile of every strip shares one texture cache of 32 textures, and
// every social icon one of 8; tablets keep none.
TEST_P(MenuStripsTest, StripsShareOneTextureCachePerKindOnPhones) {
    SimSession::Options options;
    options.device = GetParam();
    SimSession session(options);
    session.advance(3000);
    // Rows come and go while scrolling, so they are gathered on the way. The pointers are used
    // after the last drag, which relies on the rows staying alive once out of view.
    std::vector<app::SlideshowMenuItemRenderer*> strips;
    for (int i = 0; i < 12; ++i) {
        for (auto* strip : scenario::shownRows<app::SlideshowMenuItemRenderer>(*session.stage())) {
            // A row can still be on show after a drag; without this check its tiles would be
            // counted twice and could satisfy the minimum below.
            if (std::find(strips.begin(), strips.end(), strip) == strips.end()) {
                strips.push_back(strip);
            }
        }
        session.drag(160, 500, 160, 250, 400);
        session.advance(1500);
    }
    std::vector<const kit::TextureCache*> tileCaches;
    std::vector<const kit::TextureCache*> iconCaches;
    for (auto* row : strips) {
        kit::List* strip = row->strip();
        for (int i = 0; i < static_cast<int>(strip->dataProvider().size()); ++i) {
            auto* tile =
                dynamic_cast<app::SlideshowMenuItemInnerRenderer*>(strip->itemToItemRenderer(i));
            if (!tile || !tile->imageView()) {
                continue;
            }
            // The social icon class derives from the tile class, so the cast above accepts both
            // kinds and this one separates them.
            const bool icon = dynamic_cast<app::SlideshowMenuItemSocialsInnerRenderer*>(tile);
            (icon ? iconCaches : tileCaches).push_back(tile->imageView()->textureCache());
        }
    }
    // The minimum counts guard against passing on empty lists, where the loops below would check
    // nothing.
    ASSERT_GE(tileCaches.size(), 8u);  // two picture strips at least
    ASSERT_FALSE(iconCaches.empty());
    for (const auto* cache : tileCaches) {
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache, tileCaches.front());
        EXPECT_EQ(cache->capacity(), 32u);
    }
    for (const auto* cache : iconCaches) {
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache, iconCaches.front());
        EXPECT_EQ(cache->capacity(), 8u);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, MenuStripsTest,
                         ::testing::Values("iphone", "android-phone", "iphone-plus"),
                         [](const auto& param) {
                             std::string name = param.param;
                             // Test names may not contain hyphens, so "android-phone" becomes
                             // "androidphone".
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
