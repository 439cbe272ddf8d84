/*
 * Draws a title and a message between two bars, with a row of squares below. The constructor
 * prepares the texts and subscribes to resizes and frames; a resize only sets a flag, and the next
 * frame rebuilds the list and renders it. The flag starts set, so the first frame draws too.
 */
#include "StartingScreen.h"

#include "kit/ScreenDensityScaleManager.h"

namespace desktop {

StartingScreen::StartingScreen(platform::Platform& platform)
    : mPlatform(platform),
      mPixelsPerPoint(kit::ScreenDensityScaleManager(platform).scale()),
      mTitle(*platform.fonts),
      mMessage(*platform.fonts) {
    kit::TextFormat title;
    title.size = 40;
    title.color = 0xFFFFFF;
    title.align = kit::TextAlign::Center;
    mTitle.setFormat(title);
    mTitle.setHtmlText(TITLE);
    kit::TextFormat message;
    message.font = "GothicNonCFF";
    message.size = 18;
    message.color = 0xFFFFFF;
    message.align = kit::TextAlign::Center;
    mMessage.setFormat(message);
    mMessage.setText(MESSAGE);
    // Several resizes between two frames cost one rebuild, because the work waits for the frame
    // callback.
    mResize = mPlatform.stage->onResize([this] { mDirty = true; });
    mFrames = mPlatform.clock->onFrame([this](std::int64_t) {
        if (mDirty) {
            mDirty = false;
            build();
            mPlatform.renderer->render(mList);
        }
    });
}

void StartingScreen::build() {
    // Layout is in points: 800 stage pixels at 2 pixels per point make a width of 400.
    const double width = mPlatform.stage->stageWidth() / mPixelsPerPoint;
    const double height = mPlatform.stage->stageHeight() / mPixelsPerPoint;
    mList.clear();
    mList.clearColor = BACKGROUND;
    addQuad(0, 0, width, height, BACKGROUND);
    // Positions are taken from the middle: at a height of 600 the bars start at 240 and 356, and
    // the texts at 256 and 316.
    addQuad(0, height * 0.5 - 60, width, 4, ACCENT);
    addQuad(0, height * 0.5 + 56, width, 4, ACCENT, 0.6f);
    // Squares 12 wide at steps of 22 span 4 * 22 + 12 = 100, so starting 50 left of the middle
    // centres the row. Their alpha climbs from 0.3 to 0.9.
    for (int i = 0; i < 5; ++i) {
        addQuad(width * 0.5 - 50 + i * 22, height * 0.5 + 80, 12, 12, ACCENT, 0.3f + 0.15f * i);
    }
    // The centred texts need the current width before they are added to the list.
    mTitle.setWidth(static_cast<float>(width));
    mMessage.setWidth(static_cast<float>(width));
    addText(mTitle, 0, height * 0.5 - 44);
    addText(mMessage, 0, height * 0.5 + 16);
}

void StartingScreen::addQuad(double x, double y, double width, double height, std::uint32_t color,
                             float alpha) {
    platform::RenderCommand quad;
    quad.kind = platform::RenderCommand::Kind::Quad;
    quad.rect = {x, y, width, height};
    quad.color = color;
    quad.alpha = alpha;
    mList.commands.push_back(quad);
}

void StartingScreen::addText(kit::TextLayout& layout, double x, double y) {
    platform::Matrix at;
    at.tx = x;
    at.ty = y;
    layout.appendTo(mList, at);
}

}  // namespace desktop
