#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "kit/Connection.h"
#include "kit/Image.h"
#include "kit/StateContext.h"

namespace kit {

// An image that shows a texture and a tint per state of its state context (a button, a list
// row): the default texture and colour for states without one of their own.
class ImageSkin : public Image {
public:
    explicit ImageSkin(std::shared_ptr<const Texture> defaultTexture = nullptr);
    ~ImageSkin() override;

    void setDefaultTexture(std::shared_ptr<const Texture> texture);
    void setTextureForState(std::string_view state, std::shared_ptr<const Texture> texture);
    void setDefaultColor(std::uint32_t color);
    void setColorForState(std::string_view state, std::uint32_t color);

    StateContext* stateContext() const { return mContext; }
    // Follows `context` (nullptr: shows the defaults); the context must outlive the binding.
    void setStateContext(StateContext* context);
    void updateState();

private:
    std::shared_ptr<const Texture> mDefaultTexture;
    std::map<std::string, std::shared_ptr<const Texture>, std::less<>> mTextures;
    std::uint32_t mDefaultColor = 0xFFFFFF;
    std::map<std::string, std::uint32_t, std::less<>> mColors;
    StateContext* mContext = nullptr;
    ScopedConnection mStateChange;
};

}  // namespace kit
