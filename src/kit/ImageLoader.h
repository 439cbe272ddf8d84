#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "kit/Align.h"
#include "kit/Control.h"
#include "kit/Image.h"
#include "kit/Texture.h"
#include "kit/TextureCache.h"
#include "platform/Platform.h"
#include "platform/Subscription.h"

namespace kit {

// Shows a picture from an address (http(s):// through the HttpClient port, otherwise a file
// path through the FileSystem port) or a texture, scaled to the loader's size: stretched,
// fitted inside, or filling it and cropped. Raises "complete" when a picture is shown and
// "error" (data: the reason) when none can be. Loaded textures may be shared through a
// texture cache; texture creation may be queued so that only one picture is made per interval.
class ImageLoader : public Control {
public:
    static constexpr std::string_view EVENT_COMPLETE = "complete";
    static constexpr std::string_view EVENT_ERROR = "error";

    enum class ScaleMode : std::uint8_t { Stretch, FitInside, FillAndCrop };
    using Source = std::variant<std::monostate, std::string, std::shared_ptr<const Texture>>;

    ImageLoader();
    ~ImageLoader() override;

    const Source& source() const { return mSource; }
    virtual void setSource(const Source& source);
    void clearSource() { setSource(Source{}); }

    ScaleMode scaleMode() const { return mScaleMode; }
    void setScaleMode(ScaleMode mode);
    void setHorizontalAlign(HorizontalAlign align);
    void setVerticalAlign(VerticalAlign align);
    // Pixels per point of loaded pictures.
    double textureScale() const { return mTextureScale; }
    void setTextureScale(double scale);
    // "bgra", or a 16-bit format ("bgr565", "bgra4444"): a hint for the renderer's upload.
    const std::string& textureFormat() const { return mTextureFormat; }
    void setTextureFormat(std::string format) { mTextureFormat = std::move(format); }
    void setTextureCache(TextureCache* cache) { mTextureCache = cache; }
    TextureCache* textureCache() const { return mTextureCache; }
    bool delayTextureCreation() const { return mDelayTextureCreation; }
    void setDelayTextureCreation(bool delay) { mDelayTextureCreation = delay; }
    // The time between two queued texture creations, for every loader.
    static void setTextureQueueDuration(double seconds);
    static double textureQueueDuration();
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color);
    void setSmoothing(bool smoothing);

    bool isLoaded() const { return mTexture != nullptr; }
    const std::shared_ptr<const Texture>& texture() const { return mTexture; }
    double originalSourceWidth() const { return mTexture ? mTexture->width() : 0; }
    double originalSourceHeight() const { return mTexture ? mTexture->height() : 0; }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("ImageLoader");
    }

protected:
    void initialize() override;
    void draw() override;
    void onStageChanged(Stage* previous) override;
    // What the request for the web address `url` brought, before the loader acts on it: the
    // response whatever its status, or nullptr after an I/O error. For loaders that keep copies
    // of what they fetch.
    virtual void onWebAnswer(const std::string& /*url*/,
                             const platform::HttpResponse* /*response*/) {}
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    void startLoading();
    void onBytes(std::string bytes);
    void createTexture();
    void show(std::shared_ptr<const Texture> texture);
    void fail(const std::string& reason);
    void waitForStage();
    void layoutImage();
    platform::Platform* ports() const;
    static void scheduleQueue(platform::Platform& platform, bool immediately);
    static void processQueue();

    Source mSource;
    std::string mUrl;
    ScaleMode mScaleMode = ScaleMode::FitInside;
    HorizontalAlign mHorizontalAlign = HorizontalAlign::Center;
    VerticalAlign mVerticalAlign = VerticalAlign::Middle;
    double mTextureScale = 1;
    std::string mTextureFormat = "bgra";
    TextureCache* mTextureCache = nullptr;
    bool mDelayTextureCreation = false;
    std::uint32_t mColor = 0xFFFFFF;
    bool mSmoothing = true;
    bool mSourceChanged = false;
    bool mAwaitingStage = false;  // the loading needs the ports of a stage it is not on yet
    std::string mPendingBytes;
    std::shared_ptr<const Texture> mTexture;
    Image* mImage = nullptr;
    platform::Subscription mRequest;
};

}  // namespace kit
