#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/SizedDisplayObject.h"
#include "kit/Texture.h"

namespace kit {

// Draws a texture, tinted by a colour (0xFFFFFF: as it is). Its size starts at the texture's
// size; setting width or height stretches the picture, or, with a nine-slice grid, keeps the
// corners and stretches the middle.
class Image : public SizedDisplayObject {
public:
    explicit Image(std::shared_ptr<const Texture> texture = nullptr);

    const std::shared_ptr<const Texture>& texture() const { return mTexture; }
    // Keeps the current size unless `resize`, which takes the new texture's size.
    void setTexture(std::shared_ptr<const Texture> texture, bool resize = false);
    void readjustSize();

    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color);
    bool smoothing() const { return mSmoothing; }
    void setSmoothing(bool smoothing);
    // In the texture's points: the middle rectangle that stretches.
    const std::optional<Rectangle>& scale9Grid() const { return mScale9Grid; }
    void setScale9Grid(std::optional<Rectangle> grid);

    void describeAccessible(access::AccessibleDescription& description) const override;

protected:
    void renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const override;

private:
    void drawNineSlice(RenderSupport& support, const Matrix& matrix, float alpha) const;

    std::shared_ptr<const Texture> mTexture;
    std::uint32_t mColor = 0xFFFFFF;
    bool mSmoothing = true;
    std::optional<Rectangle> mScale9Grid;
};

}  // namespace kit
