#pragma once

#include <memory>
#include <string>

#include "kit/WebView.h"

namespace kit {
class ImageLoader;
class Texture;
}  // namespace kit

namespace app {

// The app's web view: a native web view that loads only web addresses, with a frozen mode
// that swaps the native view for a still picture of it, so that the page can move with a
// screen transition (a native view cannot).
class Webview : public kit::WebView {
public:
    Webview();
    ~Webview() override;

    bool isFreezed() const { return mIsFreezed; }
    // Freezing takes the picture at once, while the native view still shows the page.
    void setFreezed(bool freezed);

    // Loads an http(s) address, encoded where it must be; any other address is logged and
    // never loaded. Whether it was loaded.
    bool load(const std::string& address);

    kit::ImageLoader* stillView() const { return mStillView; }

protected:
    void initialize() override;
    void draw() override;
    void refreshViewPort() override;

private:
    void takeSnapshot();

    bool mIsFreezed = false;
    kit::ImageLoader* mStillView = nullptr;
    std::shared_ptr<const kit::Texture> mSnapshot;
};

}  // namespace app
