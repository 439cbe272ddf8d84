#pragma once

#include "kit/Connection.h"
#include "kit/Control.h"
#include "kit/ImageLoader.h"

namespace kit {
class Image;
}

namespace app {

class LocalImageLoader;

// A player's flag: an atlas picture, or a picture from the uploads folder that shows the
// atlas's "flag_empty" while it loads and when it cannot be loaded.
class CountryFlag : public kit::Control {
public:
    static constexpr const char* EMPTY_FLAG = "flag_empty";
    static constexpr double SIZE = 22;

    CountryFlag();
    ~CountryFlag() override;

    // A texture shows at once; an address loads, with the empty flag until it has.
    void setSource(const kit::ImageLoader::Source& source);

    kit::Image* picture() const { return mPicture; }
    LocalImageLoader* loader() const { return mLoader; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void showTexture(std::shared_ptr<const kit::Texture> texture);

    kit::ImageLoader::Source mSource;
    kit::Image* mPicture = nullptr;
    LocalImageLoader* mLoader = nullptr;
    kit::ScopedConnection mLoaded;
    kit::ScopedConnection mFailed;
};

}  // namespace app
