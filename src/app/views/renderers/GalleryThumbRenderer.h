#pragma once

#include "controls/TypedItemRenderer.h"
#include "models/vo/GalleryImage.h"

namespace app {

class LocalImageLoader;

// A tile of the gallery grid: the picture's thumbnail filling the tile, cropped, on the
// tile's own ground.
class GalleryThumbRenderer : public TypedItemRenderer<GalleryImagePtr> {
public:
    LocalImageLoader* picture() const { return mPicture; }
    void onRecycled() override;

protected:
    void initialize() override;
    void commitData() override;
    // "Picture 3 of 18: caption", by its place in the gallery.
    void describeAccessible(kit::access::AccessibleDescription& description) const override;

private:
    LocalImageLoader* mPicture = nullptr;
};

}  // namespace app
