/*
 * Checks what a simulated session reports as visible and where its taps land. The fixture adds a
 * clipped strip to the running app's stage, and the tests put texts and pictures into it at
 * positions inside, across or beyond the clip, then compare visibleTexts(), visibleImages(),
 * dump() and tapText() with the part that shows. Positions given to pieces are relative to the
 * strip, while reported rectangles are in stage coordinates, so expected values add STRIP_X and
 * STRIP_Y. A separate test turns the device and follows the screen's orientation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Globals.h"
#include "SimSession.h"
#include "controls/LocalImageLoader.h"
#include "kit/Connection.h"
#include "kit/DisplayObjectContainer.h"
#include "kit/Image.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TextFieldTextRenderer.h"
#include "kit/TouchEvent.h"
#include "managers/Assets.h"

namespace {

using velantis_sim::SimSession;
using velantis_sim::VisibleText;

// A strip 200 x 40 at (40, 300) that clips its content, like the newsticker: the pieces are
// 100 x 20 and sit on a backing that catches taps wherever the strip shows.
class SimSessionTest : public ::testing::Test {
protected:
    static constexpr double STRIP_X = 40;
    static constexpr double STRIP_Y = 300;

    void SetUp() override {
        // The app gets 3000 simulated ms to start. If there is still no stage, the ASSERT ends
        // SetUp before the pointer is used.
        session.advance(3000);
        kit::Stage* stage = session.stage();
        ASSERT_NE(stage, nullptr);
        auto strip = std::make_unique<kit::Sprite>();
        strip->setPosition(STRIP_X, STRIP_Y);
        strip->setClipRect(kit::Rectangle{0, 0, 200, 40});
        // The tree takes ownership here; mStrip and mContent are plain pointers that stay valid as
        // long as the session keeps its stage.
        mStrip = stage->addChild(std::move(strip));
        mContent = mStrip->addChild(std::make_unique<kit::Sprite>());
        mContent->addChild(std::make_unique<kit::Quad>(1000, 40));
        // Listens on the strip, so taps on the backing or on any piece inside it are caught. The
        // point is stored when the touch ends, in stage coordinates.
        mTouch = mStrip->addEventListener(kit::DisplayObject::EVENT_TOUCH, [this](kit::Event& e) {
            const auto* event = kit::TouchEvent::from(e);
            if (const auto* touch =
                    event ? event->getTouch(mStrip, kit::TouchPhase::Ended) : nullptr) {
                tapped = kit::Point{touch->globalX(), touch->globalY()};
            }
        });
    }

    // `x` is relative to the strip, because mContent stays at its origin. A piece covers y 10 to
    // 30 there, which is 310 to 330 on the stage. The returned pointer is owned by mContent.
    kit::TextFieldTextRenderer* piece(const std::string& text, double x) {
        auto field = std::make_unique<kit::TextFieldTextRenderer>();
        kit::TextFormat format;
        format.size = 10;
        field->setTextFormat(format);
        field->setText(text);
        field->setSize(100, 20);
        field->setPosition(x, 10);
        return mContent->addChild(std::move(field));
    }

    // Finds the first visible text that matches exactly. The result is a copy, because the list it
    // comes from ends with this call.
    std::optional<VisibleText> shown(const std::string& text) const {
        const auto texts = session.visibleTexts();
        const auto it = std::find_if(texts.begin(), texts.end(),
                                     [&text](const VisibleText& t) { return t.text == text; });
        return it == texts.end() ? std::nullopt : std::optional<VisibleText>(*it);
    }

    // Declared first, so it is destroyed last: mTouch disconnects while the strip it listens to
    // still exists.
    SimSession session{SimSession::Options{}};
    kit::Sprite* mStrip = nullptr;
    kit::Sprite* mContent = nullptr;
    kit::ScopedConnection mTouch;
    std::optional<kit::Point> tapped;
};

TEST_F(SimSessionTest, TextScrolledOutOfAClippedContainerIsNeitherListedNorTapped) {
    // Covers -150 to -50, wholly left of the clip; the next one starts at 250, past the clip's
    // right edge at 200.
    piece("Gone to the left", -150);
    piece("Waiting on the right", 250);
    session.advance(SimSession::FRAME_MS);

    for (const char* text : {"Gone to the left", "Waiting on the right"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(shown(text).has_value());
        EXPECT_FALSE(session.hasVisibleText(text));
        EXPECT_FALSE(session.tapText(text));
        // `texts` refers into the dump, so the dump has to stay in a variable while it is
        // searched.
        const auto dumped = session.dump();
        const auto& texts = dumped["texts"];
        EXPECT_TRUE(std::none_of(texts.begin(), texts.end(),
                                 [&text](const auto& entry) { return entry["text"] == text; }));
    }
    // The backing would have recorded any touch inside the strip, so an empty value shows that the
    // refused taps sent nothing there.
    EXPECT_FALSE(tapped.has_value());
}

TEST_F(SimSessionTest, PartlyClippedTextIsTappedAtTheCentreOfItsVisiblePart) {
    // Shows from 150 to 200 of the strip's 200: the centre of the whole text lies outside.
    piece("Half a piece", 150);
    session.advance(SimSession::FRAME_MS);

    const auto text = shown("Half a piece");
    ASSERT_TRUE(text.has_value());
    // The piece starts at 40 + 150 = 190 on the stage, and 200 - 150 = 50 of its 100 units show.
    // fullRect keeps the unclipped width.
    EXPECT_DOUBLE_EQ(text->rect.x, STRIP_X + 150);
    EXPECT_DOUBLE_EQ(text->rect.width, 50);
    EXPECT_DOUBLE_EQ(text->fullRect.width, 100);
    EXPECT_DOUBLE_EQ(text->rect.y, STRIP_Y + 10);
    EXPECT_DOUBLE_EQ(text->rect.height, 20);

    ASSERT_TRUE(session.tapText("Half a piece"));
    ASSERT_TRUE(tapped.has_value());
    // The visible part runs from 150 to 200, so its centre is 175; vertically the piece is not
    // clipped, and 10 + 20 / 2 gives 20.
    EXPECT_DOUBLE_EQ(tapped->x, STRIP_X + 175);
    EXPECT_DOUBLE_EQ(tapped->y, STRIP_Y + 20);
}

TEST_F(SimSessionTest, DumpGivesTheVisiblePartAndTheWholeText) {
    piece("Half a piece", 150);
    session.advance(SimSession::FRAME_MS);

    const auto dumped = session.dump();
    const auto& texts = dumped["texts"];
    const auto entry = std::find_if(texts.begin(), texts.end(), [](const auto& candidate) {
        return candidate["text"] == "Half a piece";
    });
    ASSERT_NE(entry, texts.end());
    // The expected values are whole numbers, yet they also match stored doubles, because
    // nlohmann::json compares numbers by value.
    EXPECT_EQ((*entry)["rect"],
              (nlohmann::json{{"x", 190}, {"y", 310}, {"width", 50}, {"height", 20}}));
    EXPECT_EQ((*entry)["fullRect"],
              (nlohmann::json{{"x", 190}, {"y", 310}, {"width", 100}, {"height", 20}}));
}

TEST_F(SimSessionTest, ClipsOfEveryAncestorNarrowTheText) {
    // An inner clip that ends at 170 of the strip leaves 20 of the piece at 150.
    mContent->setClipRect(kit::Rectangle{0, 0, 170, 40});
    piece("Half a piece", 150);
    session.advance(SimSession::FRAME_MS);

    const auto text = shown("Half a piece");
    ASSERT_TRUE(text.has_value());
    EXPECT_DOUBLE_EQ(text->rect.width, 20);

    // No frame is run in between: hiding an ancestor must take effect at the very next query.
    mStrip->setAlpha(0);
    EXPECT_FALSE(shown("Half a piece").has_value());
}

TEST_F(SimSessionTest, PicturesAreListedByAtlasNameOrAddressWhereTheyShow) {
    auto flag = std::make_unique<kit::Image>(app::Assets::getTexture("flag_ger"));
    flag->setPosition(190, 10);  // half of it beyond the strip's clip
    mContent->addChild(std::move(flag));
    auto hidden = std::make_unique<kit::Image>(app::Assets::getTexture("flag_fra"));
    // 400 is far beyond the clip's end at 200, so this picture must not be reported although it is
    // in the tree.
    hidden->setPosition(400, 10);
    mContent->addChild(std::move(hidden));
    auto loader = std::make_unique<app::LocalImageLoader>();
    loader->setSource(std::string(app::Globals::FILE_BASE_URL()) + "flag_ger.png");
    loader->setSize(22, 22);
    loader->setPosition(0, 10);
    mContent->addChild(std::move(loader));
    // Gives the loader simulated time to fetch its picture before the images are listed.
    session.advance(1000);

    const auto images = session.visibleImages();
    const auto ger = std::find_if(images.begin(), images.end(),
                                  [](const auto& image) { return image.name == "flag_ger"; });
    ASSERT_NE(ger, images.end());
    EXPECT_DOUBLE_EQ(ger->rect.x, STRIP_X + 190);
    // The clip ends at 200, so 10 units remain of a picture placed at 190.
    EXPECT_DOUBLE_EQ(ger->rect.width, 10);
    EXPECT_FALSE(session.hasVisibleImage("flag_fra")) << "scrolled out of the strip";
    EXPECT_TRUE(session.hasVisibleImage("/uploads/flag_ger.png")) << "by the address asked for";
    const auto dumped = session.dump();
    EXPECT_TRUE(std::any_of(dumped["images"].begin(), dumped["images"].end(),
                            [](const auto& entry) { return entry["name"] == "flag_ger"; }));
}

}  // namespace

// `rotate` turns the device; the screen follows the app's lock: a phone stays upright, a
// tablet turns once the app is ready, and a phone turns while something allows any
// orientation (the full-screen pop-ups do).
TEST(SimSessionOrientationTest, TheScreenFollowsTheAppsOrientationRules) {
    struct Case {
        const char* device;
        bool turns;
    };
    for (const Case& c : {Case{"iphone", false}, Case{"android-phone", false}, Case{"ipad", true},
                          Case{"android-tablet", true}}) {
        SCOPED_TRACE(c.device);
        // The device is a session option, so each case needs a session of its own.
        SimSession session(SimSession::Options{c.device, "en", {}});
        session.advance(3000);
        auto& screen = session.world().stage();
        // Taken before turning, to check at the end that the portrait lock brings back the same
        // width.
        const int uprightWidth = screen.stageWidth();
        session.world().stage().rotate();
        session.advance(SimSession::FRAME_MS);
        EXPECT_EQ(screen.isLandscape(), c.turns);
        EXPECT_EQ(screen.orientation(), c.turns ? "rotatedRight" : "default");
        ASSERT_NE(session.stage(), nullptr);
        // The app's own stage has to follow the simulated screen, so its proportions are checked
        // separately.
        EXPECT_EQ(session.stage()->stageWidth() > session.stage()->stageHeight(), c.turns);

        // The device is still turned, so releasing the lock shows landscape at once, even on a
        // phone that stayed upright until now.
        screen.setAspectRatioLock("any");  // as an open pop-up does on phones
        EXPECT_TRUE(screen.isLandscape());
        // The portrait lock outweighs the turned device, on tablets too.
        screen.setAspectRatioLock("portrait");  // and closing it
        EXPECT_EQ(screen.stageWidth(), uprightWidth);
    }
}
