#pragma once

#include "views/screens/BaseScreen.h"

namespace kit {
class ImageLoader;
}

namespace app {

// The root screen on tablets: the key visual beside the side menu, portrait or landscape as
// the device is held.
class TabletHomeScreen : public BaseScreen {
public:
    TabletHomeScreen();
    bool isHeaderHidden() const override { return true; }
    kit::ImageLoader* keyVisual() const { return mKeyVisual; }
    const std::string& keyVisualName() const { return mKeyVisualName; }

protected:
    void initialize() override;
    void draw() override;

private:
    kit::ImageLoader* mKeyVisual = nullptr;
    std::string mKeyVisualName;
};

}  // namespace app
