#pragma once

#include <cstdint>
#include <memory>
#include <numbers>

#include "controls/AutoSizingControl.h"
#include "kit/Image.h"
#include "kit/Texture.h"

namespace app {

// The pull-to-refresh icon: a picture that turns one full revolution as the pull grows from
// nothing to the refresh distance.
class PullToRefreshButtonIcon : public AutoSizingControl {
public:
    static constexpr double MAX_ROTATION = 2 * std::numbers::pi;

    explicit PullToRefreshButtonIcon(std::shared_ptr<const kit::Texture> texture,
                                     std::uint32_t tint = 0xFFFFFF);

    double ratio() const { return mRatio; }
    void setRatio(double ratio);
    const kit::Image* image() const { return mImage; }

protected:
    void initialize() override;
    void draw() override;
    void measure(bool needsWidth, bool needsHeight) override;

private:
    std::shared_ptr<const kit::Texture> mTexture;
    std::uint32_t mTint;
    kit::Image* mImage = nullptr;
    double mNaturalWidth = 0;
    double mNaturalHeight = 0;
    double mRatio = 0;
};

}  // namespace app
