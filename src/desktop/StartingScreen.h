#pragma once

#include "AppEntry.h"
#include "kit/text/TextLayout.h"
#include "platform/RenderList.h"

namespace desktop {

// A stand-in for the app: the tournament's colours and a line saying the app is starting,
// drawn through the renderer like any frame, again only when the stage changes size.
class StartingScreen : public AppEntry {
public:
    static constexpr std::uint32_t BACKGROUND = 0x3B1F6B;
    static constexpr std::uint32_t ACCENT = 0xC8D400;
    static constexpr const char* TITLE = "<b>VELANTIS</b>";
    static constexpr const char* MESSAGE = "The app is starting\xE2\x80\xA6";

    explicit StartingScreen(platform::Platform& platform);

    const platform::RenderList& renderList() const { return mList; }

private:
    void build();
    void addQuad(double x, double y, double width, double height, std::uint32_t color,
                 float alpha = 1);
    void addText(kit::TextLayout& layout, double x, double y);

    platform::Platform& mPlatform;
    double mPixelsPerPoint;
    kit::TextLayout mTitle;
    kit::TextLayout mMessage;
    platform::RenderList mList;
    bool mDirty = true;
    platform::Subscription mFrames;
    platform::Subscription mResize;
};

}  // namespace desktop
