// Real frames of the demo content painted by the renderer with the clips it keeps itself, and
// plainly through QPainter's clipping: the pixels are the same, for whole paints and for paints
// of what changed since the frame before.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <ostream>
#include <string>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"
#include "RenderDiff.h"
#include "SimSession.h"
#include "kit/List.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"
#include "views/screens/GalleryScreen.h"

namespace {

// Ids that open() looks up through MenuModel::getById, so each has to match an item of the menu
// the session has loaded.
constexpr int NEWS_ITEM = 5;
constexpr int GALLERY_ITEM = 1371;
constexpr int SCORES_ITEM = 3;
constexpr int ORDER_OF_PLAY_ITEM = 4;

// The states that reach() can bring a session to. MenuIdle needs no step beyond SetUp.
enum class Situation { MenuIdle, MenuThrown, News, Scores, OrderOfPlay, Zoomed };

struct FramesCase {
    const char* name;
    const char* device;
    Situation situation;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name with it
// instead of the raw bytes of the struct.
void PrintTo(const FramesCase& c, std::ostream* out) {
    *out << c.name;
}

class PainterRendererFramesTest : public ::testing::TestWithParam<FramesCase> {
protected:
    // The font and image ports are swapped before the session starts, so the glyph positions and
    // texture handles in its frames come from the same mFonts and mImages that paint() later gives
    // to the renderer. With other ports the handles would mean nothing to mImages.
    void SetUp() override {
        velantis_sim::SimSession::Options options;
        options.device = GetParam().device;
        options.beforeStart = [this](platform::Platform& ports) {
            ports.fonts = &mFonts;
            ports.images = &mImages;
        };
        mSession = std::make_unique<velantis_sim::SimSession>(options);
        mSession->advance(6000);
    }

    // The session works with pointers to mFonts and mImages, so it has to go before they do.
    void TearDown() override { mSession.reset(); }

    // Long enough for the new screen to settle, so that a frame shows the screen itself and not
    // the way to it.
    void open(int item) {
        app::ScreenNavigator::instance().setMenuItem(app::MenuModel::instance().getById(item));
        mSession->advance(3000);
    }

    // The first gallery picture full-screen, in the middle of its double-tap zoom.
    void zoomIntoAPicture() {
        open(GALLERY_ITEM);
        // The cast gives null when another screen is active. Together with the check on the grid,
        // that case ends in the assertion on the tile and not in a null access.
        auto* grid =
            dynamic_cast<app::GalleryScreen*>(app::ScreenNavigator::instance().activeScreen());
        auto* tile = grid ? grid->list()->itemToItemRenderer(0) : nullptr;
        ASSERT_NE(tile, nullptr);
        const kit::Rectangle r = tile->bounds(nullptr);
        mSession->tap(r.x + r.width / 2, r.y + r.height / 2);
        mSession->advance(3000);
        mSession->doubleTap(mSession->stage()->stageWidth() / 2,
                            mSession->stage()->stageHeight() / 2);
        // Kept short, unlike the advances before it, so that the zoom is still under way when the
        // frames are taken.
        mSession->advance(100);
    }

    void reach(Situation situation) {
        const double w = mSession->stage()->stageWidth();
        const double h = mSession->stage()->stageHeight();
        switch (situation) {
            case Situation::MenuIdle:
                break;
            case Situation::MenuThrown:
                // An upward throw over half the stage height, from 80% to 30%. Only 34 pass
                // afterwards, two of the test's steps of 17, so the list is caught moving.
                mSession->drag(w / 2, h * 0.8, w / 2, h * 0.3, 120);
                mSession->advance(34);
                break;
            case Situation::News:
                open(NEWS_ITEM);
                break;
            case Situation::Scores:
                open(SCORES_ITEM);
                break;
            case Situation::OrderOfPlay:
                open(ORDER_OF_PLAY_ITEM);
                break;
            case Situation::Zoomed:
                zoomIntoAPicture();
                break;
        }
    }

    // The frame after `before` painted whole, then only where it changed over `before`.
    std::pair<QImage, QImage> paint(bool plain, const platform::RenderList& before,
                                    const platform::RenderList& after) {
        const auto& profile = mSession->world().profile();
        const double scale = mSession->stage()->contentScaleFactor();
        const QTransform toDevice = QTransform::fromScale(scale, scale);
        desktop::PainterRenderer renderer(mFonts, mImages);
        renderer.setPlainPainting(plain);
        // Every picture starts opaque white, so two pictures can differ only through what was
        // painted on them.
        auto fresh = [&] {
            QImage image(profile.resolutionX, profile.resolutionY,
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            return image;
        };
        QImage whole = fresh();
        {
            QPainter painter(&whole);
            renderer.paint(painter, after, toDevice);
        }
        QImage updated = fresh();
        {
            // The inner scope ends this painter before the next one opens on the same image, as Qt
            // allows one active painter per image.
            QPainter painter(&updated);
            renderer.paint(painter, before, toDevice);
        }
        // Without a change there is no rectangle, and the picture of `before` stands as the
        // result.
        if (const auto changed = desktop::RenderDiff::changed(before, after)) {
            // The changed area is in points. toAlignedRect rounds outward to whole pixels, so
            // edges at 20.5 and 30.5 become 20 and 31, and no partly covered pixel is left out.
            // The intersection keeps the area on the image.
            const QRect dirty =
                toDevice.mapRect(QRectF(changed->x, changed->y, changed->width, changed->height))
                    .toAlignedRect()
                    .intersected(updated.rect());
            QPainter painter(&updated);
            painter.setClipRect(dirty);
            // Wipes the old frame inside the area first. Otherwise translucent content would blend
            // with its own earlier copy.
            painter.fillRect(dirty, Qt::white);
            renderer.paint(painter, after, toDevice, dirty);
        }
        return {whole, updated};
    }

    desktop::DesktopFontMetrics mFonts;
    desktop::DesktopImageDecoder mImages;
    std::unique_ptr<velantis_sim::SimSession> mSession;
};

// Walks the size of `a`, so `b` must be at least as large. Here both come from paint() with the
// same device resolution.
int differingPixels(const QImage& a, const QImage& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return differ;
}

TEST_P(PainterRendererFramesTest, KeptClipsGiveThePixelsOfPlainPainting) {
    reach(GetParam().situation);
    // A failed ASSERT inside zoomIntoAPicture() leaves only that helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) {
        return;
    }
    // Copied, not referenced, because the advance that follows makes the session draw a newer last
    // frame.
    const platform::RenderList before = mSession->world().renderer().lastFrame();
    mSession->advance(17);
    const platform::RenderList after = mSession->world().renderer().lastFrame();
    // Plain painting gives the reference. The kept clips are then held against it like for like,
    // whole with whole and updated with updated.
    const auto [plainWhole, plainUpdated] = paint(true, before, after);
    const auto [keptWhole, keptUpdated] = paint(false, before, after);
    EXPECT_EQ(differingPixels(plainWhole, keptWhole), 0) << "whole paint";
    EXPECT_EQ(differingPixels(plainUpdated, keptUpdated), 0) << "paint of what changed";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PainterRendererFramesTest,
    ::testing::Values(FramesCase{"IphoneMenu", "iphone", Situation::MenuIdle},
                      FramesCase{"IphoneThrownMenu", "iphone", Situation::MenuThrown},
                      FramesCase{"IphoneNews", "iphone", Situation::News},
                      FramesCase{"IphoneScores", "iphone", Situation::Scores},
                      FramesCase{"IphoneOrderOfPlay", "iphone", Situation::OrderOfPlay},
                      FramesCase{"IphoneZoomedPicture", "iphone", Situation::Zoomed},
                      FramesCase{"AndroidMenu", "android-phone", Situation::MenuIdle},
                      FramesCase{"AndroidThrownMenu", "android-phone", Situation::MenuThrown},
                      FramesCase{"AndroidScores", "android-phone", Situation::Scores},
                      FramesCase{"AndroidZoomedPicture", "android-phone", Situation::Zoomed}),
    [](const ::testing::TestParamInfo<FramesCase>& param) { return param.param.name; });

}  // namespace
