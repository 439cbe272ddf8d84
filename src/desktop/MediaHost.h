#pragma once

#include <QImage>
#include <functional>

#include "platform/ImageDecoder.h"
#include "platform/Subscription.h"

namespace desktop {

// What the media library may ask of the shell. It is loaded at run time and sees nothing of
// the shell but this and Qt, so the shell's classes stay out of its link.
class MediaHost {
public:
    virtual ~MediaHost() = default;
    // Window pixels per app point: the stage's density times the window's scale.
    virtual double windowPixelsPerPoint() const = 0;
    virtual platform::Subscription onGeometryChange(std::function<void()> callback) = 0;
    // Hands a picture to the renderer's textures; the caller releases it through the
    // platform's ImageDecoder.
    virtual platform::DecodedImage adoptPicture(QImage image) = 0;
};

}  // namespace desktop
