/*
 * Keeps a default texture and tint plus overrides by state name, and pushes the pair that fits the
 * context's current state into the base Image. The setters and the context's state change event
 * lead to updateState(), which makes the choice anew from the stored values.
 */
#include "ImageSkin.h"

#include "kit/Control.h"

namespace kit {

ImageSkin::ImageSkin(std::shared_ptr<const Texture> defaultTexture)
    : Image(defaultTexture), mDefaultTexture(std::move(defaultTexture)) {}

ImageSkin::~ImageSkin() = default;

void ImageSkin::setDefaultTexture(std::shared_ptr<const Texture> texture) {
    mDefaultTexture = std::move(texture);
    updateState();
}

void ImageSkin::setTextureForState(std::string_view state, std::shared_ptr<const Texture> texture) {
    mTextures[std::string(state)] = std::move(texture);
    updateState();
}

void ImageSkin::setDefaultColor(std::uint32_t color) {
    mDefaultColor = color;
    updateState();
}

void ImageSkin::setColorForState(std::string_view state, std::uint32_t color) {
    mColors[std::string(state)] = color;
    updateState();
}

void ImageSkin::setStateContext(StateContext* context) {
    if (mContext == context) {
        return;
    }
    // The old context's listener goes first, or its state changes would still restyle this skin.
    mStateChange.disconnect();
    mContext = context;
    if (mContext) {
        mStateChange = mContext->stateDispatcher().addEventListener(
            Control::EVENT_STATE_CHANGE, [this](Event&) { updateState(); });
    }
    updateState();
}

void ImageSkin::updateState() {
    std::shared_ptr<const Texture> texture = mDefaultTexture;
    std::uint32_t color = mDefaultColor;
    if (mContext) {
        const std::string& state = mContext->currentState();
        // A null texture stored for a state leaves the default in place, whereas a colour counts
        // by its presence, so 0 (black) is a valid tint.
        if (auto it = mTextures.find(state); it != mTextures.end() && it->second) {
            texture = it->second;
        }
        if (auto it = mColors.find(state); it != mColors.end()) {
            color = it->second;
        }
    }
    setTexture(texture);
    setColor(color);
}

}  // namespace kit
