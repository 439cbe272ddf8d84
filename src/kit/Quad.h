#pragma once

#include <cstdint>

#include "kit/SizedDisplayObject.h"

namespace kit {

// A filled rectangle of one colour. Setting its width or height resizes it (no scaling).
class Quad : public SizedDisplayObject {
public:
    Quad(double width = 0, double height = 0, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color);

protected:
    void renderSelf(RenderSupport& support, const Matrix& matrix, float alpha) const override;

private:
    std::uint32_t mColor;
};

}  // namespace kit
