#pragma once

#include <cstdint>
#include <memory>

#include "kit/Connection.h"
#include "kit/Juggler.h"
#include "models/vo/Gallery.h"
#include "views/popups/BasePopUp.h"

namespace kit {
class List;
}

namespace platform {
struct Platform;
}

namespace app {

// The gallery's pictures full-screen, one page each, paged sideways. A tap on a picture slides
// the header out and turns the page black (status bar and stage colour follow); another tap
// brings everything back. The picture shown survives a rotation; closing restores the white
// page, the status bar and the stage colour.
class GalleyPopUp : public BasePopUp {
public:
    static constexpr double HEADER_ALPHA = 0.9;
    static constexpr double HEADER_SLIDE_SECONDS = 0.5;
    static constexpr double BACKGROUND_FADE_SECONDS = 0.5;
    static constexpr int STATUS_BAR_DEFAULT = 0;
    static constexpr int STATUS_BAR_HIDDEN = 3;
    static constexpr std::uint32_t HIDDEN_COLOR = 0x000000;
    static constexpr std::uint32_t SHOWN_COLOR = 0xFFFFFF;

    explicit GalleyPopUp(GalleryPtr gallery, int imageIndex = 0);
    ~GalleyPopUp() override;

    int imageIndex() const { return mImageIndex; }
    bool isHeaderHidden() const { return mHeaderHidden; }
    kit::List* list() const { return mList; }
    using BasePopUp::header;
    std::uint32_t backgroundColor() const;

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void layoutPages();
    void onScrollComplete();
    void onSelectionChange();
    void toggleHeader();
    void showTitleFor(int index);
    void setBackgroundLevel(double level);
    void stopHeaderAnimation();
    kit::Juggler* juggler();
    void setStatusBarStyle(int style);
    void setStageColor(std::uint32_t color);

    platform::Platform* mPlatform = nullptr;
    GalleryPtr mGallery;
    int mImageIndex = 0;
    bool mHeaderHidden = false;
    bool mIsTablet = false;
    double mBackgroundLevel = 0;  // 0 white, 1 black
    kit::List* mList = nullptr;
    kit::Juggler* mJuggler = nullptr;
    std::weak_ptr<void> mJugglerLife;
    kit::Juggler::Id mHeaderTween = 0;
    kit::Juggler::Id mBackgroundTween = 0;
    kit::ScopedConnection mScrollComplete;
    kit::ScopedConnection mTriggered;
    kit::ScopedConnection mChange;
};

}  // namespace app
