// The largest text setting on every device profile: the menu, the live scores, a match's
// sheet, the player list, a profile and a news article show every text whole, none over
// another (a text the app itself cuts with an ellipsis counts as whole).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimSession.h"
#include "kit/BaseTextRenderer.h"
#include "kit/PopUpManager.h"
#include "kit/ScrollContainer.h"
#include "kit/Stage.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "platform/DeviceProfile.h"
#include "views/popups/MatchSheetPopUp.h"

namespace platform {
// Found by the test's printer through the argument's namespace.
void PrintTo(const DeviceProfile& profile, std::ostream* out);
void PrintTo(const DeviceProfile& profile, std::ostream* out) {
    *out << profile.name;
}
}  // namespace platform

namespace {

using velantis_sim::SimSession;
using velantis_sim::VisibleText;

// Line boxes of neighbouring texts may touch; ink would not.
constexpr double TOUCH = 1.0;

std::string describe(const VisibleText& text) {
    return "\"" + text.text.substr(0, 40) + "\" at " + std::to_string(text.rect.x) + "," +
           std::to_string(text.rect.y) + " " + std::to_string(text.rect.width) + "x" +
           std::to_string(text.rect.height);
}

void expectNoOverlaps(const std::vector<VisibleText>& texts, const std::string& where) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const auto overlap = texts[i].rect.intersection(texts[j].rect);
            if (overlap.width > TOUCH && overlap.height > TOUCH) {
                ADD_FAILURE() << where << ": " << describe(texts[i]) << " overlaps "
                              << describe(texts[j]);
            }
        }
    }
}

// A shown text whose lines are wider than its own box spills over whatever is beside it.
void expectNoSpills(const kit::DisplayObject& root, const std::string& where) {
    auto visit = [&where](const kit::DisplayObject& object, const kit::Matrix&,
                          const kit::Rectangle&) {
        const auto* text = dynamic_cast<const kit::BaseTextRenderer*>(&object);
        if (!text) {
            return true;
        }
        const auto& layout = text->textLayout();
        if (!layout.source().empty() && layout.textWidth() > text->width() + TOUCH) {
            ADD_FAILURE() << where << ": \"" << layout.source().substr(0, 40) << "\" is "
                          << layout.textWidth() << " wide in a box of " << text->width();
        }
        return false;
    };
    const kit::Stage& stage = *root.stage();
    velantis_sim::VisibleTexts::walk(root, {0, 0, stage.stageWidth(), stage.stageHeight()}, visit);
}

void expectReadable(const SimSession& session, const std::string& where) {
    expectNoOverlaps(session.visibleTexts(), where);
    expectNoSpills(*session.stage(), where);
}

// A text cut at the side by the stage or a clip above it (scrolled out above or below is not
// cut: the reader scrolls to it).
void expectNoneCutAtTheSides(const std::vector<VisibleText>& texts, const std::string& where) {
    for (const auto& text : texts) {
        if (text.rect.x > text.fullRect.x + TOUCH ||
            text.rect.x + text.rect.width < text.fullRect.x + text.fullRect.width - TOUCH) {
            ADD_FAILURE() << where << ": " << describe(text) << " is cut at the side";
        }
    }
}

class LargerTextTest : public ::testing::TestWithParam<platform::DeviceProfile> {
protected:
    LargerTextTest() : session(options()) {}

    static SimSession::Options options() {
        SimSession::Options options;
        options.device = GetParam().name;
        options.textScale = 2;
        return options;
    }

    void open(int menuItem) {
        app::ScreenNavigator::instance().setMenuItem(app::MenuModel::instance().getById(menuItem));
        session.advance(2500);
    }

    app::MatchSheetPopUp* sheet() const {
        auto& layer = kit::PopUpManager::forStage(*session.stage());
        for (std::size_t i = 0; i < layer.numChildren(); ++i) {
            if (auto* found = dynamic_cast<app::MatchSheetPopUp*>(layer.getChildAt(i))) {
                return found;
            }
        }
        return nullptr;
    }

    // The screen behind the sheet shows through where the sheet leaves it: only the sheet's
    // own texts count.
    void expectSheetShowsWhole(const kit::DisplayObject& sheet, const std::string& where) {
        const kit::Stage& stage = *session.stage();
        const auto texts =
            velantis_sim::VisibleTexts::of(sheet, {0, 0, stage.stageWidth(), stage.stageHeight()});
        EXPECT_FALSE(texts.empty()) << where;
        expectNoOverlaps(texts, where);
        expectNoneCutAtTheSides(texts, where);
        expectNoSpills(sheet, where);
    }

    // The sheet of the match whose player has the longest name, its top and its end (the
    // follow buttons, the calendar and the share); then it is closed again.
    void expectSheetReadable() {
        ASSERT_TRUE(session.tapText("Horvat"));
        session.advance(800);
        auto* open = sheet();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->followButtons().size(), 2U);
        expectSheetShowsWhole(*open, "match sheet");
        auto* content = open->content();
        content->scrollToPosition(0, content->maxVerticalScrollPosition(), 0);
        session.advance(300);
        expectSheetShowsWhole(*open, "match sheet's end");
        session.back();
        session.advance(800);
        EXPECT_EQ(sheet(), nullptr);
    }

    SimSession session;
};

TEST_P(LargerTextTest, EveryTextShowsWholeOnTheMainScreens) {
    session.advance(3000);
    expectReadable(session, "menu");
    open(3);
    expectReadable(session, "live scores");
    expectSheetReadable();
    open(61);
    expectReadable(session, "players");
    ASSERT_TRUE(session.tapText("LINDQVIST") || session.tapText("Lindqvist"));
    session.advance(2500);
    expectReadable(session, "profile");
    open(5);
    expectReadable(session, "news");
    ASSERT_TRUE(session.tapText("Lindqvist"));
    session.advance(2500);
    expectReadable(session, "article");
}

INSTANTIATE_TEST_SUITE_P(Profiles, LargerTextTest,
                         ::testing::ValuesIn(platform::DeviceProfile::all()), [](const auto& test) {
                             std::string name = test.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
