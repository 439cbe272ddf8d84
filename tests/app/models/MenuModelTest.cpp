/*
 * Checks what the menu model makes of the app structure: the list of top-level items a device
 * shows, a map from id to item for every depth, and two items set aside for the tablet home
 * screen. The first test runs one tree through two form factors. The others cover loosely typed
 * fields, clashing ids and failed parses, and parse twice where it matters what the shared model
 * keeps from the tree before.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "models/MenuModel.h"

namespace {

using namespace models_test;
using app::MenuModel;

// Takes the top level only, in list order; children are checked through getById.
std::vector<int> idsOf(const app::MenuItemList& list) {
    std::vector<int> ids;
    for (const auto& item : list) {
        ids.push_back(item->id);
    }
    return ids;
}

// Each entry serves a check: 174 disappears on the tablet together with its child, 51 and 137 have
// their display type changed, 9 is the home item, 18 is the teaser on the tablet, and 3 leads four
// levels down to 3000.
const char* const TREE = R"([
  {"id": 1, "title": "News", "content_type": 11, "display_type": 1},
  {"id": 174, "title": "Scan", "elements": [{"id": 175}]},
  {"id": 51, "display_type": 1, "elements": [{"id": 52, "display_type": 1}]},
  {"id": 137, "display_type": "2", "elements": []},
  {"id": 9, "tabletHome": 1, "elements": [{"id": 90}]},
  {"id": 18, "content_type": 18},
  {"id": 3, "elements": [{"id": 30, "elements": [{"id": 300, "elements": [{"id": 3000}]}]}]}
])";

struct DeviceCase {
    const char* device;
    std::vector<int> listed;
    bool scanMapped;
    int homeTeaser;  // 0 for none
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.device;
}

class MenuOnDevices : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(MenuOnDevices, ListsMapsAndSetsAsideByFormFactor) {
    const auto& c = GetParam();
    Device device(c.device);
    auto& model = MenuModel::instance();
    auto list = model.parse(TREE);
    EXPECT_EQ(idsOf(list), c.listed);
    EXPECT_EQ(idsOf(*model.menuItems()), c.listed);
    // A skipped item is gone from the list and the map alike. The home item and 18 are different:
    // they may be missing from the list but can still be found by id.
    EXPECT_EQ(model.getById(174) != nullptr, c.scanMapped);
    EXPECT_EQ(model.getById(175) != nullptr, c.scanMapped) << "children of a skipped item";
    ASSERT_TRUE(model.tabletHomeMenuItem());
    EXPECT_EQ(model.tabletHomeMenuItem()->id, 9);
    EXPECT_EQ(model.getById(9), model.tabletHomeMenuItem()) << "the home item is still mapped";
    EXPECT_TRUE(model.getById(90));
    // 0 stands for no teaser, as in the table, so both devices share one check.
    EXPECT_EQ(model.tabletHomeTeaserMenuItem() ? model.tabletHomeTeaserMenuItem()->id : 0,
              c.homeTeaser);
    EXPECT_TRUE(model.getById(18));
    EXPECT_EQ(model.getById(3000)->id, 3000) << "every depth is mapped";
    // 51 was sent the number 1 and 137 the text 2, and both end up as slideshows. The child 52 was
    // sent 1 as well and keeps it.
    EXPECT_EQ(model.getById(51)->displayType, MenuModel::DISPLAY_SLIDESHOW);
    EXPECT_EQ(model.getById(137)->displayType, MenuModel::DISPLAY_SLIDESHOW);
    EXPECT_EQ(model.getById(52)->displayType, 1) << "children keep their display type";
}

INSTANTIATE_TEST_SUITE_P(Table, MenuOnDevices,
                         ::testing::Values(DeviceCase{"iphone", {1, 174, 51, 137, 18, 3}, true, 0},
                                           DeviceCase{"ipad", {1, 51, 137, 3}, false, 18}),
                         [](const auto& p) { return std::string(p.param.device); });

TEST(MenuModel, ReadsIntegersTextsAndListsLeniently) {
    Device device;
    // Integers take the leading digits of a text, so 12abc gives 12, and 4.9 is cut to 4. A text
    // without digits and a true both read 0. A number sent for a text is written out, also inside
    // a list.
    auto list = MenuModel::instance().parse(R"([{
        "id": "12abc", "parent_id": 4.9, "display_type": "x", "content_type": true,
        "title": 5, "subtitle": "Sub", "content_params": "PL9",
        "content_images": ["a.jpg", 7], "content_videos": "not a list",
        "content_videos_titles": null, "elements": {"id": 2}}])");
    ASSERT_EQ(list.size(), 1u);
    const auto& item = *list[0];
    EXPECT_EQ(item.id, 12);
    EXPECT_EQ(item.parentId, 4);
    EXPECT_EQ(item.displayType, 0);
    EXPECT_EQ(item.contentType, 0);
    EXPECT_EQ(item.title, "5");
    EXPECT_EQ(item.subTitle, "Sub");
    EXPECT_EQ(item.contentParams, "PL9");
    EXPECT_EQ(item.contentImages, (app::MenuItem::List{"a.jpg", "7"}));
    EXPECT_EQ(item.contentImagesThumbs, app::MenuItem::List{}) << "absent: empty list";
    EXPECT_FALSE(item.contentVideos.has_value()) << "present but not a list: no list";
    EXPECT_EQ(item.contentVideosTitles, app::MenuItem::List{}) << "null: the default, empty";
    EXPECT_EQ(item.position, 2147483647);
    EXPECT_FALSE(item.elements.has_value()) << "elements only from an array";
    EXPECT_EQ(item.contentHtml, "");
}

TEST(MenuModel, LaterEntriesWinIdClashesAndHomeItemsAreNeverCleared) {
    Device device("ipad");
    auto& model = MenuModel::instance();
    // Two entries claim to be the home item, the second with the text 2 as its mark; the later one
    // wins here too.
    model.parse(R"([{"id": 5, "title": "parent", "elements": [{"id": 5, "title": "child"}]},
                    {"id": 7, "title": "first"}, {"id": 7, "title": "second"},
                    {"id": 20, "tabletHome": 1}, {"id": 21, "tabletHome": "2"},
                    {"id": 30, "content_type": 18}])");
    EXPECT_EQ(model.getById(5)->title, "parent") << "an item is entered after its children";
    EXPECT_EQ(model.getById(7)->title, "second");
    EXPECT_EQ(model.tabletHomeMenuItem()->id, 21);
    // The new tree has neither a home item nor a teaser, so both stay from the tree before, while
    // ids such as 7 are no longer found.
    model.parse(R"([{"id": 1}])");
    EXPECT_EQ(model.tabletHomeMenuItem()->id, 21);
    EXPECT_EQ(model.tabletHomeTeaserMenuItem()->id, 30);
    EXPECT_FALSE(model.getById(7)) << "the id map is replaced";
}

TEST(MenuModel, ScreensKeepItemsOfAnOlderTree) {
    Device device;
    auto& model = MenuModel::instance();
    // The list returned by the first parse holds on to its own items. The second parse must build
    // new ones and not change those, or a screen still showing the old list would change under its
    // user.
    auto old = model.parse(R"([{"id": 1, "title": "old"}])");
    model.parse(R"([{"id": 1, "title": "new"}])");
    EXPECT_EQ(old[0]->title, "old");
    EXPECT_EQ(model.getById(1)->title, "new");
}

TEST(MenuModel, RejectsATopLevelThatIsNotAnArrayAndUsesTheCache) {
    Device device;
    device.seedCache("menu", R"([{"id": 4, "title": "cached"}])");
    device.world.http().route("getappstructure", sim::HttpReply::text(R"({"id": 1})"));
    auto& model = MenuModel::instance();
    // Nothing is there before the load: the seeded copy is not read until a reply has turned out
    // to be unusable.
    EXPECT_FALSE(model.menuItems().has_value());
    EXPECT_FALSE(model.getById(4));
    Outcomes outcomes(model);
    model.load();
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 1u);
    EXPECT_EQ(outcomes.last<app::MenuItemList>().at(0)->title, "cached");
    EXPECT_EQ(app::Storage::load("menu"), R"([{"id": 4, "title": "cached"}])");
}

TEST(MenuModel, AFailedParseLeavesTheStructureAsItWas) {
    Device device;
    auto& model = MenuModel::instance();
    model.parse(R"([{"id": 1}])");
    // The first text is valid JSON of the wrong kind, the second is cut off. Both must throw
    // before the list is replaced.
    EXPECT_THROW(model.parse("{}"), std::runtime_error);
    EXPECT_THROW(model.parse("[1,"), std::runtime_error);
    EXPECT_EQ(idsOf(*model.menuItems()), std::vector<int>{1});
}

TEST(MenuModel, SkipsTopLevelValuesThatAreNotObjects) {
    Device device;
    // An empty array is no object either. Such values leave no gap, unlike the gallery, where a
    // bare number still becomes an image.
    auto list = MenuModel::instance().parse(R"([1, "two", null, [], {"id": 3}])");
    EXPECT_EQ(idsOf(list), std::vector<int>{3});
}

}  // namespace
