// The largest text setting on every device profile: the menu, the live scores, the player
// list, a profile and a news article show every text whole, none over another (a text the
// app itself cuts with an ellipsis counts as whole).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimSession.h"
#include "kit/BaseTextRenderer.h"
#include "kit/Stage.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "platform/DeviceProfile.h"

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

void expectNoOverlaps(const SimSession& session, const std::string& where) {
    const auto texts = session.visibleTexts();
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
void expectNoSpills(const SimSession& session, const std::string& where) {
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
    const kit::Stage& stage = *session.stage();
    velantis_sim::VisibleTexts::walk(stage, {0, 0, stage.stageWidth(), stage.stageHeight()}, visit);
}

void expectReadable(const SimSession& session, const std::string& where) {
    expectNoOverlaps(session, where);
    expectNoSpills(session, where);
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

    SimSession session;
};

TEST_P(LargerTextTest, EveryTextShowsWholeOnTheMainScreens) {
    session.advance(3000);
    expectReadable(session, "menu");
    open(3);
    expectReadable(session, "live scores");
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
