#pragma once

#include <simdjson.h>

#include <optional>
#include <unordered_map>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "models/vo/MenuItem.h"

namespace app {

// The app structure: the main menu list, every item by id, and the two items the tablet home
// screen takes out of the list.
class MenuModel : public TypedModel<MenuItemList>, public SingleInstance<MenuModel> {
public:
    static constexpr int CONTENT_TEASER = 0;
    static constexpr int CONTENT_SUBNAV = 1;
    static constexpr int CONTENT_SCORES = 2;
    static constexpr int CONTENT_SCHEDULE = 3;
    static constexpr int CONTENT_MUSICPLAYER = 4;
    static constexpr int CONTENT_PHOTOS = 5;
    static constexpr int CONTENT_YOUTUBE_VIDEO = 6;
    static constexpr int CONTENT_DETAILPAGE = 7;
    static constexpr int CONTENT_INTERNAL_SHORTCUT = 8;
    static constexpr int CONTENT_TWEET = 9;
    static constexpr int CONTENT_PLAYERS = 10;
    static constexpr int CONTENT_NEWS = 11;
    static constexpr int CONTENT_EXTERNAL_SHORTCUT = 12;
    static constexpr int CONTENT_GOOGLE_MAP = 13;
    static constexpr int CONTENT_VIRTUAL_TOUR = 14;
    static constexpr int CONTENT_SHARE = 15;
    static constexpr int CONTENT_PHOTOS_FEED = 16;
    static constexpr int CONTENT_YOUTUBE_FEED = 17;
    static constexpr int CONTENT_MULTI_TEASER = 18;
    static constexpr int CONTENT_SCAN_COMPETITION = 19;

    static constexpr int DISPLAY_HEADER = 0;
    static constexpr int DISPLAY_TITLE = 1;
    static constexpr int DISPLAY_TITLE_IMAGE = 2;
    static constexpr int DISPLAY_TITLE_SUBTITLE = 3;
    static constexpr int DISPLAY_TITLE_IMAGE_SUBTITLE = 4;
    static constexpr int DISPLAY_SLIDESHOW = 5;
    static constexpr int DISPLAY_TEASER = 6;

    static constexpr int SLIDESHOW_DEFAULT = 0;
    static constexpr int SLIDESHOW_MUSIC = 1;
    static constexpr int SLIDESHOW_VIDEO = 2;
    static constexpr int SLIDESHOW_TWEET = 3;

    static constexpr const char* CACHE_KEY = "menu";

    explicit MenuModel(Token) {}

    // The top level of the last successful parse; nullopt before the first.
    const std::optional<MenuItemList>& menuItems() const { return mMenuItems; }
    // The item with that id at any depth, or null.
    MenuItemPtr getById(int id) const;
    // The first item of that content type, depth first through the sub menus; null when none.
    MenuItemPtr firstOfContentType(int contentType) const;
    const MenuItemPtr& tabletHomeMenuItem() const { return mTabletHomeMenuItem; }
    const MenuItemPtr& tabletHomeTeaserMenuItem() const { return mTabletHomeTeaserMenuItem; }

    // Parses a reply (fresh or cached) and, when it is usable, makes it the current structure.
    // Throws std::runtime_error when the reply is not a JSON array.
    MenuItemList parse(const std::string& text) override;

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;

private:
    using IdMap = std::unordered_map<int, MenuItemPtr>;
    // Reads the item's own members; its children come back through `elements`.
    static MenuItemPtr readItem(simdjson::dom::object object, simdjson::dom::element& elements,
                                bool& hasElements);
    static void readChildren(MenuItem& item, simdjson::dom::element elements, IdMap& ids);

    std::optional<MenuItemList> mMenuItems;
    IdMap mById;
    MenuItemPtr mTabletHomeMenuItem;
    MenuItemPtr mTabletHomeTeaserMenuItem;
};

}  // namespace app
