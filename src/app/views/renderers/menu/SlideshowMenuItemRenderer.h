#pragma once

#include "controls/TypedItemRenderer.h"

#include <memory>
#include <string_view>

#include "kit/Connection.h"
#include "models/vo/MenuItem.h"

namespace kit {
class List;
class TextureCache;
}  // namespace kit

namespace app {

class Navigation;

// A horizontal strip of a top-level item's children (pictures, or social icons for the
// socials item). A tap on the row itself chooses nothing; a tile's child goes up to the menu
// as a bubbling EVENT_CHOOSE, and on tablets the strip marks the item the navigation shows.
class SlideshowMenuItemRenderer : public TypedItemRenderer<MenuItemPtr> {
public:
    // Bubbles up from the row; data: a Choice. The menu routes the item and says whether a
    // screen shows it.
    static constexpr std::string_view EVENT_CHOOSE = "chooseMenuItem";
    struct Choice {
        MenuItemPtr item;
        mutable bool shown = false;
    };

    static constexpr double EDGE = 6;
    static constexpr std::size_t TILE_CACHE_SIZE = 32;
    static constexpr std::size_t ICON_CACHE_SIZE = 8;

    // On phones the menu hands every strip the same two caches (tiles and social icons);
    // without them (tablets) pictures are not cached as textures.
    explicit SlideshowMenuItemRenderer(Navigation& navigation,
                                       std::shared_ptr<kit::TextureCache> tiles = nullptr,
                                       std::shared_ptr<kit::TextureCache> icons = nullptr);
    ~SlideshowMenuItemRenderer() override;

    kit::List* strip() const { return mStrip; }
    void dispose() override;

protected:
    void initialize() override;
    void commitData() override;
    void preLayout() override;
    bool canTriggerSelection(kit::DisplayObject*) override { return false; }
    void onOwnerScrollStart() override;

private:
    void onTileChange();
    void syncSelection();
    bool isSocials() const;

    Navigation& mNavigation;
    kit::List* mStrip = nullptr;
    bool mIsTablet = false;
    bool mSyncing = false;
    std::shared_ptr<kit::TextureCache> mTileCache;
    std::shared_ptr<kit::TextureCache> mIconCache;
    kit::ScopedConnection mStripChange;
    kit::ScopedConnection mNavigatorChange;
};

}  // namespace app
