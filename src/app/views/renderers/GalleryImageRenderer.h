#pragma once

#include "controls/TypedItemRenderer.h"
#include "models/vo/GalleryImage.h"

#include "kit/Connection.h"

namespace app {

class LocalImageLoader;
class Spinner;
class ZoomView;

// A page of the full-screen gallery: a spinner until the picture has loaded, then the picture
// in a zoom view. A gesture on the picture stops the list's paging, so that a zoomed picture
// can be moved; a single tap on it raises "triggered". Pictures are made into textures one
// after another (the loaders' texture queue), in a 16-bit format without alpha.
class GalleryImageRenderer : public TypedItemRenderer<GalleryImagePtr> {
public:
    static constexpr const char* TEXTURE_FORMAT = "bgr565";

    GalleryImageRenderer();
    ~GalleryImageRenderer() override;

    Spinner* spinner() const { return mSpinner; }
    ZoomView* zoomView() const { return mZoomView; }
    LocalImageLoader* picture() const { return mPicture; }

    void dispose() override;

protected:
    void initialize() override;
    void commitData() override;
    // "Picture 3 of 18: caption", by its place in the gallery.
    void describeAccessible(kit::access::AccessibleDescription& description) const override;
    bool canTriggerSelection(kit::DisplayObject* target) override;

private:
    void stopOwnerScrolling();

    Spinner* mSpinner = nullptr;
    ZoomView* mZoomView = nullptr;
    LocalImageLoader* mPicture = nullptr;
    kit::ScopedConnection mLoaded;
    std::vector<kit::ScopedConnection> mGestures;
    kit::ScopedConnection mTriggered;
};

}  // namespace app
