/*
 * Fills one gallery page with a spinner and, over it, a zoom view that holds the picture loader.
 * initialize builds the three and connects their events; commitData then restarts them for each
 * item the page is given. The loader's completion stops the spinner, gestures on the zoom view
 * stop the owning list, and its tap is passed on as the renderer's own trigger. dispose undoes the
 * connections before it takes the views apart.
 */
#include "views/renderers/GalleryImageRenderer.h"

#include "controls/LocalImageLoader.h"
#include "controls/Spinner.h"
#include "controls/ZoomView.h"
#include "kit/AnchorLayout.h"
#include "kit/List.h"
#include "kit/access/AccessibleDescription.h"
#include "models/vo/GalleryImage.h"
#include "tools/AccessibleNames.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

GalleryImageRenderer::GalleryImageRenderer() = default;

GalleryImageRenderer::~GalleryImageRenderer() = default;

void GalleryImageRenderer::initialize() {
    BaseListRenderer::initialize();
    setLayout(std::make_unique<kit::AnchorLayout>());

    auto spinner = std::make_unique<Spinner>();
    setAnchorLayoutData(*spinner, 0, 0, 0, 0);
    mSpinner = addChild(std::move(spinner));

    auto picture = std::make_unique<LocalImageLoader>();
    picture->setScaleMode(kit::ImageLoader::ScaleMode::FitInside);
    picture->setTextureFormat(TEXTURE_FORMAT);
    picture->setDelayTextureCreation(true);
    // Ownership moves to the zoom view below, so this pointer only borrows the loader, until
    // dispose.
    mPicture = picture.get();
    mLoaded = picture->addEventListener(kit::ImageLoader::EVENT_COMPLETE,
                                        [this](kit::Event&) { mSpinner->stop(); });

    auto zoom = std::make_unique<ZoomView>();
    setAnchorLayoutData(*zoom, 0, 0, 0, 0);
    zoom->setView(std::move(picture));
    for (auto gesture :
         {ZoomView::EVENT_MOVING, ZoomView::EVENT_ROTATING, ZoomView::EVENT_SCALING}) {
        mGestures.push_back(
            zoom->addEventListener(gesture, [this](kit::Event&) { stopOwnerScrolling(); }));
    }
    mTriggered = zoom->addEventListener(ZoomView::EVENT_TRIGGERED, [this](kit::Event&) {
        dispatchEventWith(kit::ListItemRenderer::EVENT_TRIGGERED);
    });
    mZoomView = addChild(std::move(zoom));
}

void GalleryImageRenderer::commitData() {
    // The page takes the list's page width, but keeps its own while that is still zero.
    if (owner() && owner()->pageWidth() > 0) {
        setWidth(owner()->pageWidth());
    }
    mSpinner->start();
    mZoomView->reset();
    const auto* image = this->item();
    // The tests run from the outside in, each guarding the dereference after it: item, picture
    // object, address, then its text.
    const bool hasPicture = image && *image && (*image)->imageUrl && !(*image)->imageUrl->empty();
    // A page shown again for another picture lets the old texture go at once: neither is the
    // wrong picture shown while the new one loads, nor are two full-size textures held.
    mPicture->clearSource();
    // Carries out the clearing now, before setSource below gives the loader its next address.
    mPicture->validate();
    if (hasPicture) {
        mPicture->setSource(*(*image)->imageUrl);
    }
}

void GalleryImageRenderer::stopOwnerScrolling() {
    if (owner()) {
        owner()->stopScrolling();
    }
}

// Touches in the zoom view are refused here because its own trigger event already reports a tap;
// elsewhere on the page, or with no target, selection is allowed.
bool GalleryImageRenderer::canTriggerSelection(kit::DisplayObject* target) {
    return !(target && mZoomView && (target == mZoomView || mZoomView->isAncestorOf(target)));
}

void GalleryImageRenderer::dispose() {
    mGestures.clear();
    mTriggered.disconnect();
    mLoaded.disconnect();
    if (mZoomView) {
        // The picture first leaves the zoom view, which would otherwise reset it while both go.
        std::unique_ptr<kit::DisplayObject> picture = mZoomView->setView(nullptr);
        // Once taken out, the loader belongs to this block, which must dispose it itself. It is
        // destroyed at the block's end, hence the cleared mPicture.
        if (picture) {
            picture->dispose();
        }
        mPicture = nullptr;
    }
    BaseListRenderer::dispose();
}

void GalleryImageRenderer::describeAccessible(
    kit::access::AccessibleDescription& description) const {
    BaseListRenderer::describeAccessible(description);
    const auto* image = this->item();
    const std::string caption = image && *image ? (*image)->caption.value_or("") : std::string{};
    const int count = owner() ? static_cast<int>(owner()->itemCount()) : 0;
    description.name = AccessibleNames::galleryPicture(index(), count, caption);
}

}  // namespace app
