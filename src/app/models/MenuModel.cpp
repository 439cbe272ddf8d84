/*
 * Turns the JSON array of the app structure into a tree of menu items and answers lookups by id
 * and by content type. parse walks the top level, where readItem fills one item from its members
 * and hands the child array back unread; readChildren then descends into it, and both levels enter
 * their items into one id map. Everything is gathered in locals and reaches the members only at
 * the end, so a reply that throws on the way leaves the earlier structure in place for the
 * lookups.
 */
#include "models/MenuModel.h"

#include <limits>
#include <stdexcept>
#include <string_view>

#include "Globals.h"
#include "managers/Environment.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

namespace {

// The JSON members readItem understands; fieldOf maps any other key to Unknown, which readItem
// skips.
enum class Field {
    Id,
    ParentId,
    DisplayType,
    SlideshowType,
    ContentType,
    ContentParams,
    ContentImages,
    ContentImagesThumbs,
    ContentVideos,
    ContentVideosTitles,
    ContentVideosThumbs,
    ContentTitle,
    ContentSubTitle,
    ContentDetails,
    ContentHtml,
    ContentLink,
    Title,
    SubTitle,
    Image,
    Position,
    TabletHome,
    Elements,
    Unknown
};

// By length first: a reply has some twenty keys per item, and this runs for every one.
Field fieldOf(std::string_view key) {
    // A key is compared only with names of its own length, so a new name must go under the case of
    // its exact length or it never matches. "content_link" has 12 characters and is found at the
    // fourth comparison there; a key of 11 characters is dropped without any.
    switch (key.size()) {
        case 2:
            return key == "id" ? Field::Id : Field::Unknown;
        case 5:
            return key == "title" ? Field::Title : key == "image" ? Field::Image : Field::Unknown;
        case 8:
            return key == "subtitle"   ? Field::SubTitle
                   : key == "position" ? Field::Position
                   : key == "elements" ? Field::Elements
                                       : Field::Unknown;
        case 9:
            return key == "parent_id" ? Field::ParentId : Field::Unknown;
        case 10:
            return key == "tabletHome" ? Field::TabletHome : Field::Unknown;
        case 12:
            return key == "display_type"   ? Field::DisplayType
                   : key == "content_type" ? Field::ContentType
                   : key == "content_html" ? Field::ContentHtml
                   : key == "content_link" ? Field::ContentLink
                                           : Field::Unknown;
        case 13:
            return key == "content_title" ? Field::ContentTitle : Field::Unknown;
        case 14:
            return key == "slideshow_type"   ? Field::SlideshowType
                   : key == "content_params" ? Field::ContentParams
                   : key == "content_images" ? Field::ContentImages
                   : key == "content_videos" ? Field::ContentVideos
                                             : Field::Unknown;
        case 15:
            return key == "content_details" ? Field::ContentDetails : Field::Unknown;
        case 16:
            return key == "content_subtitle" ? Field::ContentSubTitle : Field::Unknown;
        case 21:
            return key == "content_images_thumbs"   ? Field::ContentImagesThumbs
                   : key == "content_videos_titles" ? Field::ContentVideosTitles
                   : key == "content_videos_thumbs" ? Field::ContentVideosThumbs
                                                    : Field::Unknown;
        default:
            return Field::Unknown;
    }
}

// Copies a JSON array into a list of texts, numbers and other non-strings through textForm. A
// value that is no array gives nullopt, which is distinct from the empty list an empty array
// gives.
std::optional<MenuItem::List> listOf(simdjson::dom::element value) {
    simdjson::dom::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    MenuItem::List list;
    list.reserve(array.size());
    for (auto element : array) {
        if (element.is_string()) {
            list.emplace_back(element.get_string().value_unsafe());
        } else {
            list.push_back(textForm(element));
        }
    }
    return list;
}

// The value's text form into an existing string, reusing its storage; null is no text.
void assignText(std::string& target, simdjson::dom::element value) {
    if (value.is_string()) {
        target.assign(value.get_string().value_unsafe());
    } else if (value.is_null()) {
        target.clear();
    } else {
        target = textForm(value);
    }
}

// The leading integer of the value's text; null and the empty text take the field's default.
std::int32_t intOf(simdjson::dom::element value, std::int32_t fallback = 0) {
    // Only null and "" reach the fallback. A position of "" thus becomes the largest int32, while
    // an id of "" becomes 0.
    if (value.is_null() || (value.is_string() && value.get_string().value_unsafe().empty())) {
        return fallback;
    }
    return leadingInt(value);
}

// A list member; null and the empty text take the default, the empty list.
std::optional<MenuItem::List> listMember(simdjson::dom::element value) {
    // Null and "" give a list that is present but empty, whereas a number or an object goes on to
    // listOf and gives nullopt.
    if (value.is_null() || (value.is_string() && value.get_string().value_unsafe().empty())) {
        return MenuItem::List{};
    }
    return listOf(value);
}

std::string debugFlag() {
    return Environment::platform().application->isDebugBuild() ? "1" : "0";
}

}  // namespace

// Covers sub menu items and also the home and teaser items that parse keeps out of the list. Where
// several items share an id, the one entered last is found.
MenuItemPtr MenuModel::getById(int id) const {
    auto it = mById.find(id);
    return it == mById.end() ? nullptr : it->second;
}

namespace {

// An item is tested before its sub menu, and its sub menu before its next sibling. In a list of A
// (type 1, with a child B of type 5) and C (type 5), a search for 5 gives B.
MenuItemPtr firstOfType(const MenuItemList& items, int contentType) {
    for (const auto& item : items) {
        if (!item) {
            continue;
        }
        if (item->contentType == contentType) {
            return item;
        }
        if (item->elements) {
            if (auto found = firstOfType(*item->elements, contentType)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

// Searches only the menu list, so the items set aside for the tablet home screen, and their
// children, are not found here though getById finds them.
MenuItemPtr MenuModel::firstOfContentType(int contentType) const {
    return mMenuItems ? firstOfType(*mMenuItems, contentType) : nullptr;
}

std::optional<std::string> MenuModel::getUrl(const RequestData&) {
    return apiUrl("getappstructure",
                  {std::to_string(getLastRefresh()), Environment::language(),
                   std::to_string(getTime()), debugFlag(), std::to_string(Environment::VERSION)});
}

// The request data is ignored, so every load shares this one cache entry.
std::optional<std::string> MenuModel::getCacheKey(const RequestData&) {
    return CACHE_KEY;
}

// Never returns null. `elements` is set only if the member occurs and must be read only when
// hasElements is true; it points into the parsed document and owns nothing.
MenuItemPtr MenuModel::readItem(simdjson::dom::object object, simdjson::dom::element& elements,
                                bool& hasElements) {
    auto item = std::make_shared<MenuItem>();
    hasElements = false;
    // One pass over the members; a key sent twice takes its last value, as a script runtime
    // reading the same JSON would.
    for (auto [key, value] : object) {
        switch (fieldOf(key)) {
            case Field::Id:
                item->id = intOf(value);
                break;
            case Field::ParentId:
                item->parentId = intOf(value);
                break;
            case Field::DisplayType:
                item->displayType = intOf(value);
                break;
            case Field::SlideshowType:
                item->slideshowType = intOf(value);
                break;
            case Field::ContentType:
                item->contentType = intOf(value);
                break;
            case Field::ContentParams:
                assignText(item->contentParams, value);
                break;
            case Field::ContentImages:
                item->contentImages = listMember(value);
                break;
            case Field::ContentImagesThumbs:
                item->contentImagesThumbs = listMember(value);
                break;
            case Field::ContentVideos:
                item->contentVideos = listMember(value);
                break;
            case Field::ContentVideosTitles:
                item->contentVideosTitles = listMember(value);
                break;
            case Field::ContentVideosThumbs:
                item->contentVideosThumbs = listMember(value);
                break;
            case Field::ContentTitle:
                assignText(item->contentTitle, value);
                break;
            case Field::ContentSubTitle:
                assignText(item->contentSubTitle, value);
                break;
            case Field::ContentDetails:
                assignText(item->contentDetails, value);
                break;
            case Field::ContentHtml:
                assignText(item->contentHtml, value);
                break;
            case Field::ContentLink:
                assignText(item->contentLink, value);
                break;
            case Field::Title:
                assignText(item->title, value);
                break;
            case Field::SubTitle:
                assignText(item->subTitle, value);
                break;
            case Field::Image:
                assignText(item->image, value);
                break;
            case Field::Position:
                // A null or empty position becomes the highest value instead of 0, so such an item
                // does not compare ahead of those with a real position.
                item->position = intOf(value, std::numeric_limits<std::int32_t>::max());
                break;
            case Field::TabletHome:
                item->tabletHome = intOf(value);
                break;
            case Field::Elements:
                // Both are set together, so if the key comes twice and the second value is no
                // array, the first array is dropped too.
                hasElements = value.is_array();
                elements = value;
                break;
            case Field::Unknown:
                break;
        }
    }
    return item;
}

// Recurses once per menu level. A child enters the map after its own descendants, so if an outer
// and a nested item share an id, the outer one stays.
void MenuModel::readChildren(MenuItem& item, simdjson::dom::element elements, IdMap& ids) {
    simdjson::dom::array array;
    if (elements.get_array().get(array) != simdjson::SUCCESS) {
        return;
    }
    // An empty array still leaves a present, empty child list. The reference holds through the
    // recursion, which fills only the lists of other items.
    auto& children = item.elements.emplace();
    children.reserve(array.size());
    for (auto element : array) {
        simdjson::dom::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS) {
            continue;
        }
        simdjson::dom::element grandChildren;
        bool hasElements = false;
        auto child = readItem(object, grandChildren, hasElements);
        if (hasElements) {
            readChildren(*child, grandChildren, ids);
        }
        // The list takes its copy first, as the next line empties `child`. That line may still
        // read child->id, because std::move is a mere cast and the pointer is given up only in the
        // assignment itself.
        children.push_back(child);
        ids[child->id] = std::move(child);
    }
}

MenuItemList MenuModel::parse(const std::string& text) {
    simdjson::dom::array top;
    if (parseJson(text).get_array().get(top) != simdjson::SUCCESS) {
        throw std::runtime_error("App structure is not a JSON array");
    }
    const bool tablet = Environment::isTablet();
    MenuItemList list;
    list.reserve(top.size());
    IdMap ids;
    // The size of the current structure serves as the estimate for the new one; it is 0 on the
    // first parse.
    ids.reserve(mById.size());
    // Starting from the current pointers means a reply without such an item keeps the former one.
    MenuItemPtr home = mTabletHomeMenuItem;
    MenuItemPtr homeTeaser = mTabletHomeTeaserMenuItem;
    for (auto element : top) {
        simdjson::dom::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS) {
            continue;
        }
        simdjson::dom::element elements;
        bool hasElements = false;
        auto item = readItem(object, elements, hasElements);
        // Tested before readChildren, so on tablets the item's whole sub menu stays out of the id
        // map as well.
        if (tablet && item->id == Globals::CONTENT_ID_SCAN_COMPETITION) {
            continue;
        }
        if (item->id == Globals::CONTENT_ID_SOCIALS || item->id == Globals::CONTENT_ID_GALLERY) {
            // Overrides whatever display type the reply sent, for top-level items only.
            item->displayType = DISPLAY_SLIDESHOW;
        }
        if (hasElements) {
            readChildren(*item, elements, ids);
        }
        if (item->tabletHome != 0) {
            // Applies on phones too, and comes before the teaser test, so an item that is both
            // counts as home. Of several home items the last wins; the others remain reachable by
            // id only.
            home = item;
        } else if (tablet && item->contentType == CONTENT_MULTI_TEASER) {
            // On a phone a multi teaser falls through to the ordinary list.
            homeTeaser = item;
        } else {
            list.push_back(item);
        }
        ids[item->id] = std::move(item);
    }
    // An app structure without a single menu item would leave the app empty for good: it is
    // no usable reply, so the last good copy stays.
    if (list.empty()) {
        // Items set aside do not count: a reply whose sole item has tabletHome 1 ends here as
        // well, before any member has changed.
        throw std::runtime_error("App structure holds no menu items");
    }
    // A copy, since the list is also returned; both hold the same item objects. It comes before
    // the moves, so if its allocation fails the map and the two pointers are still the old ones.
    mMenuItems = list;
    mById = std::move(ids);
    mTabletHomeMenuItem = std::move(home);
    mTabletHomeTeaserMenuItem = std::move(homeTeaser);
    return list;
}

}  // namespace app
