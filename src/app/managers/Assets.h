#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SingleInstance.h"
#include "kit/AssetManager.h"

namespace app {

// The pictures the app package ships: the base theme's atlas, the app atlas "theme" and the
// two key visuals, loaded once at start-up at a texture scale of 2, handed out by name.
class Assets : public SingleInstance<Assets> {
public:
    static constexpr double SCALE_FACTOR = 2;
    static constexpr const char* FOLDER = "assets/";
    static constexpr const char* THEME_ATLAS = "mobile-theme";  // the base theme's atlas
    static constexpr const char* APP_ATLAS = "theme";

    explicit Assets(Token) {}

    // Queues and loads the files; when loading is complete, logs "Assets loaded" and calls
    // `onComplete` (a file that fails to load does not hold it back).
    static void init(std::function<void()> onComplete = {});

    // The loaded texture of that name (an atlas region or a picture); none when not loaded.
    static std::shared_ptr<const kit::Texture> getTexture(std::string_view name);
    static const kit::TextureAtlas* themeAtlas();
    // The name of every atlas region, by its texture: what a picture on the stage shows.
    static std::map<const kit::Texture*, std::string> textureNames();
    static bool isLoaded() { return hasInstance() && instance().mLoaded; }

    // "keyvisual_portrait" or "keyvisual_landscape", with "_android" except on iOS.
    static std::string keyVisualName(bool portrait);
    // The files init() queues, relative to the app package.
    static std::vector<std::string> packageFiles();
    // The pictures decoded when first asked for: the key visuals show only on a tablet's home
    // screen, one orientation at a time.
    static std::vector<std::string> onDemandFiles();

private:
    void load(std::function<void()> onComplete);

    std::unique_ptr<kit::AssetManager> mManager;
    bool mLoaded = false;
};

}  // namespace app
