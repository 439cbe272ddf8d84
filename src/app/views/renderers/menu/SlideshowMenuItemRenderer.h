#pragma once

#include <memory>

#include "controls/BaseListRenderer.h"
#include "kit/Connection.h"

namespace kit {
class List;
class TextureCache;
}  // namespace kit

namespace app {

// A horizontal strip of a top-level item's children (pictures, or social icons for the
// socials item). A tap on the row itself chooses nothing; a tile routes its child.
class SlideshowMenuItemRenderer : public BaseListRenderer {
public:
    static constexpr double EDGE = 6;
    static constexpr std::size_t TILE_CACHE_SIZE = 32;
    static constexpr std::size_t ICON_CACHE_SIZE = 8;

    // On phones the menu hands every strip the same two caches (tiles and social icons);
    // without them (tablets) pictures are not cached as textures.
    explicit SlideshowMenuItemRenderer(std::shared_ptr<kit::TextureCache> tiles = nullptr,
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

    kit::List* mStrip = nullptr;
    bool mIsTablet = false;
    bool mSyncing = false;
    std::shared_ptr<kit::TextureCache> mTileCache;
    std::shared_ptr<kit::TextureCache> mIconCache;
    kit::ScopedConnection mStripChange;
    kit::ScopedConnection mNavigatorChange;
};

}  // namespace app
