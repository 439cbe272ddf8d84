/*
 * Paints one moment of a long scrolled list twice, from a render list that skips children out of
 * view and from one that holds them all, and requires equal pictures. The fixture plugs the
 * desktop fonts and image decoder into a simulated platform and fills a scroll container on a
 * stage with 300 mixed items. The test parameter sets the scroll position and the pixel scale.
 * After a scroll the world has to advance a frame before the lists are built, so that both
 * describe the settled position.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "DesktopFontMetrics.h"
#include "DesktopImageDecoder.h"
#include "PainterRenderer.h"
#include "kit/Image.h"
#include "kit/Quad.h"
#include "kit/ScrollContainer.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/VerticalLayout.h"
#include "platform/sim/World.h"

namespace {

struct Position {
    const char* name;
    double scroll;  // negative: the largest position
    double scale;   // device pixels a point
};

// gtest finds this overload by argument lookup and prints the position's name on a failure instead
// of raw bytes.
void PrintTo(const Position& p, std::ostream* os) {
    *os << p.name;
}

// A long scrolled content of texts (italic, with descenders, cut by the edges of the view),
// quads and pictures, painted by the desktop painter.
class CulledPaintTest : public ::testing::TestWithParam<Position> {
protected:
    CulledPaintTest() {
        world.platform().fonts = &fonts;
        world.platform().images = &images;
        stage = std::make_unique<kit::Stage>(world.platform());
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(QColor(200, 30, 60));
        texture = kit::Texture::fromDecoded(&images, images.adopt(picture));

        auto scroller = std::make_unique<kit::ScrollContainer>();
        scroller->setPosition(10, 30);
        scroller->setSize(300, 400);
        scroller->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
        auto layout = std::make_shared<kit::VerticalLayout>();
        layout->setGap(3);
        scroller->setLayout(layout);
        for (int i = 0; i < 300; ++i) {
            addItem(*scroller, i);
        }
        // The stage takes ownership here, so container is a plain pointer that is good only while
        // the stage keeps the scroller.
        container = stage->addChild(std::move(scroller));
        world.advanceFrames(1);
    }

    void addItem(kit::ScrollContainer& scroller, int i) {
        switch (i % 3) {
            case 0: {
                auto text = std::make_unique<kit::TextBlockTextRenderer>();
                kit::TextFormat format;
                format.size = 15 + static_cast<float>(i % 7);
                // Texts have an i divisible by 3, so the parity alternates between them: 0 is
                // italic, 3 upright, 6 italic.
                format.italic = i % 2 == 0;
                format.color = 0x202020 + static_cast<std::uint32_t>(i);
                text->setTextFormat(format);
                text->setText("Qualifying, court " + std::to_string(i) + ": gypsy jq");
                scroller.addChild(std::move(text));
                break;
            }
            case 1:
                // Heights run from 7 to 17 points, so item edges meet the view's edges at
                // irregular places.
                scroller.addChild(std::make_unique<kit::Quad>(
                    280, 7 + i % 11, 0x3366CC + static_cast<std::uint32_t>(i)));
                break;
            default:
                scroller.addChild(std::make_unique<kit::Image>(texture));
                break;
        }
    }

    QImage paint(const platform::RenderList& list, double scale) {
        // The page of 320 by 480 points is larger than the view, so paint that spills over its
        // border shows up too. At scale 2 the image is 640 by 960 pixels.
        QImage image(static_cast<int>(320 * scale), static_cast<int>(480 * scale),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        desktop::PainterRenderer painter(fonts, images);
        QPainter qt(&image);
        painter.paint(qt, list, QTransform::fromScale(scale, scale));
        return image;
    }

    // Declared before the world, whose platform holds pointers to both: members are destroyed in
    // reverse order, so these outlive it and the stage.
    desktop::DesktopFontMetrics fonts;
    desktop::DesktopImageDecoder images;
    sim::World world;
    std::unique_ptr<kit::Stage> stage;
    std::shared_ptr<kit::Texture> texture;
    kit::ScrollContainer* container = nullptr;
};

TEST_P(CulledPaintTest, TheChildrenLeftOutChangeNoPixel) {
    const Position& p = GetParam();
    container->setVerticalScrollPosition(p.scroll < 0 ? container->maxVerticalScrollPosition()
                                                      : p.scroll);
    world.advanceFrames(1);
    platform::RenderList culled;
    stage->buildRenderList(culled);
    // No frame passes between the two lists, so culling is the only thing that differs.
    container->content()->setCullsChildren(false);
    platform::RenderList whole;
    stage->buildRenderList(whole);
    container->content()->setCullsChildren(true);

    // Without this the comparison below would also pass if nothing were culled. With 100 commands
    // in the whole list, the culled one may have at most 24.
    EXPECT_LT(culled.commands.size() * 4, whole.commands.size()) << "most items are left out";
    EXPECT_TRUE(paint(culled, p.scale) == paint(whole, p.scale));
}

INSTANTIATE_TEST_SUITE_P(Positions, CulledPaintTest,
                         ::testing::Values(Position{"Top", 0, 2},
                                           Position{"TextCutByBothEdges", 13.3, 2},
                                           Position{"FarDownAtOnePixelAPoint", 1000.5, 1},
                                           Position{"FarDownAtThreePixelsAPoint", 2573.75, 3},
                                           Position{"Bottom", -1, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
