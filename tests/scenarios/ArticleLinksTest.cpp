/*
 * Opens an article in a simulated app session and checks that each link in its text can be tapped
 * exactly over its words and leads to the right item. Every test starts from the article screen
 * that the fixture reaches by dragging and tapping as a user would. From there the link field
 * gives the buttons for an address, the text layout tells which characters lie beneath them, and a
 * tap at a button's centre shows which item opens. The session runs on virtual time, so each
 * gesture is followed by an advance before the result is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SimSession.h"
#include "StageObjects.h"
#include "controls/LinkTextField.h"
#include "kit/Button.h"
#include "kit/ScrollContainer.h"
#include "kit/Stage.h"
#include "models/vo/MenuItem.h"
#include "navigation/ScreenNavigator.h"
#include "views/screens/BaseScreen.h"
#include "views/screens/NewsDetailScreen.h"

namespace {

using velantis_sim::SimSession;

// A phone reading the one article of a content folder whose links come in every shape a news
// site sends: entities in the address, upper case, line breaks inside the tag and the text,
// and before them a literal '<', a comment holding '>', a script and a style.
class ArticleLinksTest : public ::testing::Test {
protected:
    // The options come from a static function because they are needed to build the session, before
    // the fixture itself is complete.
    ArticleLinksTest() : session(options()) {}

    // Takes the first link field found on the stage, or null when there is none.
    app::LinkTextField* findLinkField() const {
        const auto fields = scenario::findAll<app::LinkTextField>(*session.stage());
        return fields.empty() ? nullptr : fields.front();
    }

    static SimSession::Options options() {
        SimSession::Options options;
        options.contentDirs.push_back(std::string(VELANTIS_SCENARIO_CONTENT_DIR) +
                                      "/article-links");
        return options;
    }

    void SetUp() override {
        session.advance(3000);
        session.drag(180, 600, 180, 420, 1000);
        session.advance(1500);
        ASSERT_TRUE(session.tapText("From the tournament"));
        session.advance(1500);
        ASSERT_EQ(session.activeScreenID(), "newsScreen_5");
        ASSERT_TRUE(session.tapText("Links of every kind"));
        session.advance(1500);
        ASSERT_EQ(session.activeScreenID(), "newsDetailScreen");
        // Looked up only once the article is open, since the field belongs to that screen.
        field = findLinkField();
        ASSERT_NE(field, nullptr);
    }

    // The link buttons that lead to `url`, where they show on the stage.
    std::vector<kit::Rectangle> buttonsFor(const std::string& url) const {
        std::vector<kit::Rectangle> areas;
        // A link that wraps has several buttons with the same address, so this can return several
        // areas, in the order in which the field lists them. An unknown address gives an empty
        // list.
        for (const auto& [button, address] : field->links()) {
            if (address == url) {
                areas.push_back(button->bounds(nullptr));
            }
        }
        return areas;
    }

    // The text drawn under a button, read from the engine's own character boxes.
    // The button's own overlap, which makes it easier to hit, is not part of the link.
    std::string textUnder(const kit::Rectangle& area) const {
        // The button's area is in stage coordinates and the character boxes are in the field's
        // own, so the corner is converted after the overlap is cut off on each side. With an
        // overlap of 4, a button 108 wide at x = 50 would cover text from 54 to 154.
        const double overlap = app::LinkTextField::OVERLAP;
        const kit::Point topLeft = field->globalToLocal({area.x + overlap, area.y + overlap});
        const kit::Rectangle local{topLeft.x, topLeft.y, area.width - 2 * overlap,
                                   area.height - 2 * overlap};
        std::string text;
        const std::u32string& chars = field->textLayout().renderedChars();
        for (std::uint32_t i = 0; i < chars.size(); ++i) {
            // Characters for which the layout has no box are passed over.
            const auto box = field->textLayout().getCharBoundaries(i);
            if (!box) {
                continue;
            }
            // A character belongs to the button if its centre lies inside, so a neighbour that
            // merely touches the edge is not counted.
            const double x = box->x + box->width / 2;
            const double y = box->y + box->height / 2;
            if (x >= local.x && x <= local.right() && y >= local.y && y <= local.bottom()) {
                // Anything beyond ASCII becomes a question mark instead of being cut down to one
                // byte. The words expected by the tests are plain ASCII.
                text += static_cast<char>(chars[i] < 0x80 ? chars[i] : '?');
            }
        }
        return text;
    }

    const app::MenuItemPtr& shownItem() const {
        auto* screen =
            dynamic_cast<app::BaseScreen*>(app::ScreenNavigator::instance().activeScreen());
        // The function returns a reference, so the empty result needs an object that outlives the
        // call.
        static const app::MenuItemPtr none;
        return screen ? screen->menuItem() : none;
    }

    // The wait after the tap lets the next screen open before a test looks at it.
    void tapCentre(const kit::Rectangle& area) {
        session.tap(area.x + area.width / 2, area.y + area.height / 2);
        session.advance(1500);
    }

    SimSession session;
    // Borrowed from the article screen. After leaving that screen and returning, it has to be
    // looked up again.
    app::LinkTextField* field = nullptr;
};

TEST_F(ArticleLinksTest, EveryLinkIsTappableExactlyOverItsWords) {
    struct Case {
        std::string url;
        std::string words;  // a link that wraps has one button per line it spans
    };
    const std::vector<Case> cases = {
        {"app://72", "ticket guide"},
        {"https://tickets.velantis.example/final?day=7&seat=12&row=3", "buy them here"},
        {"app://3", "LIVE SCORES"},
        {"app://4", "order of play"},
        {"app://9", "tournament radio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto areas = buttonsFor(c.url);
        ASSERT_FALSE(areas.empty());
        std::string under;
        for (const auto& area : areas) {
            const std::string line = textUnder(area);
            EXPECT_FALSE(line.empty());
            EXPECT_NE(line.front(), ' ') << "no word outside the link: " << line;
            EXPECT_NE(line.back(), ' ') << "no word outside the link: " << line;
            // Lines are joined with one space, so a link wrapped as "order" and "of play" still
            // reads "order of play", and the test does not depend on where the text breaks.
            under += (under.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(under, c.words);
    }
}

TEST_F(ArticleLinksTest, ATappedAddressArrivesWithItsEntitiesDecoded) {
    const auto areas = buttonsFor("https://tickets.velantis.example/final?day=7&seat=12&row=3");
    // This link must fit on one line, so that its only button is the one tapped.
    ASSERT_EQ(areas.size(), 1u);
    tapCentre(areas[0]);
    ASSERT_NE(shownItem(), nullptr);
    EXPECT_EQ(shownItem()->contentParams,
              "https://tickets.velantis.example/final?day=7&seat=12&row=3");
}

TEST_F(ArticleLinksTest, UpperCaseAndBrokenLineLinksOpenTheirItems) {
    for (const auto& [url, id] :
         std::vector<std::pair<std::string, int>>{{"app://3", 3}, {"app://4", 4}}) {
        SCOPED_TRACE(url);
        const auto areas = buttonsFor(url);
        ASSERT_FALSE(areas.empty());
        // Taps the last button of the link, which for a wrapped one is not its first line, so a
        // later piece has to open the item too.
        tapCentre(areas.back());
        ASSERT_NE(shownItem(), nullptr);
        EXPECT_EQ(shownItem()->id, id);
        session.back();
        session.advance(1500);
        ASSERT_EQ(session.activeScreenID(), "newsDetailScreen");
        // The next pass reads its buttons through this pointer, so it is refreshed after going
        // back.
        field = findLinkField();
        ASSERT_NE(field, nullptr);
    }
}

TEST_F(ArticleLinksTest, ADragThatStartsOnALinkScrollsTheArticleAndOpensNothing) {
    const auto areas = buttonsFor("app://72");
    ASSERT_EQ(areas.size(), 1u);
    const double x = areas[0].x + areas[0].width / 2;
    const double y = areas[0].y + areas[0].height / 2;
    // The finger goes down in the middle of the link and moves 40 upwards within 600 ms, which has
    // to count as scrolling and not as a tap.
    session.drag(x, y, x, y - 40, 600);
    session.advance(1500);
    EXPECT_EQ(session.activeScreenID(), "newsDetailScreen");
    auto* detail =
        dynamic_cast<app::NewsDetailScreen*>(app::ScreenNavigator::instance().activeScreen());
    ASSERT_NE(detail, nullptr);
    // Staying on the article is not enough: the position must have moved, which shows that the
    // button did not swallow the drag.
    EXPECT_GT(detail->container()->verticalScrollPosition(), 0);
}

}  // namespace
