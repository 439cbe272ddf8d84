#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "kit/Connection.h"
#include "models/PendingRequest.h"
#include "models/vo/Gallery.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class List;
}

namespace app {

class GalleyPopUp;
class Spinner;

// The thumbnails of a gallery in a grid (2 columns upright, 3 sideways); choosing one opens the
// pictures full-screen at that picture. Coming back to the screen shows the same pictures at
// the same place without asking the backend again.
class GalleryScreen : public BaseScreen {
public:
    static constexpr const char* ID = "galleryScreen";
    static constexpr double TILE_GAP = 1;
    static constexpr double TILE_ASPECT = 0.75;  // height / width

    struct TileSize {
        int columns = 0;
        double width = 0;
        double height = 0;
    };
    // The tiles of a grid `screenWidth` wide with `padding` on every side.
    static TileSize tileSize(double screenWidth, bool landscape, double padding);

    std::optional<std::vector<GalleryImagePtr>> restoredImages;
    double restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    kit::List* list() const { return mList; }
    Spinner* spinner() const { return mSpinner; }
    const GalleryPtr& gallery() const { return mGallery; }
    // The pop-up this screen opened, while it is open.
    GalleyPopUp* popUp() const { return mPopUpLife.expired() ? nullptr : mPopUp; }
    const TileSize& tiles() const { return mTiles; }

protected:
    void initialize() override;
    void draw() override;

private:
    void showImages(std::optional<std::vector<GalleryImagePtr>> images);
    void onError();
    void onSelectionChange();
    void openPopUp(int index);
    void onPopUpClose();
    void layoutTiles();

    GalleryPtr mGallery;
    Spinner* mSpinner = nullptr;
    kit::List* mList = nullptr;
    GalleyPopUp* mPopUp = nullptr;
    std::weak_ptr<void> mPopUpLife;  // the layer may be cleared without a close event
    TileSize mTiles;
    bool mScrollPending = false;
    PendingRequest mRequest;
    kit::ScopedConnection mChange;
    kit::ScopedConnection mPopUpClose;
};

}  // namespace app
