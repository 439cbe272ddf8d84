/*
 * Shows one picture out of two stacked children of the same size: an image for textures at hand
 * and a loader for other sources. setSource only stores the source and marks the data invalid, and
 * draw then decides which child to fill. For a loader source the image holds the empty flag until
 * the loader's complete event swaps the two; its error event puts the empty flag up again.
 */
#include "views/controls/CountryFlag.h"

#include "controls/LocalImageLoader.h"
#include "kit/Image.h"
#include "managers/Assets.h"

namespace app {

CountryFlag::CountryFlag() {
    setSize(SIZE, SIZE);
    setTouchable(false);
}

CountryFlag::~CountryFlag() = default;

void CountryFlag::dispose() {
    mLoaded.disconnect();
    mFailed.disconnect();
    kit::Control::dispose();
}

void CountryFlag::initialize() {
    auto picture = std::make_unique<kit::Image>();
    picture->setSize(SIZE, SIZE);
    mPicture = addChild(std::move(picture));
    auto loader = std::make_unique<LocalImageLoader>();
    loader->setSize(SIZE, SIZE);
    loader->setVisible(false);
    mLoader = addChild(std::move(loader));
    mLoaded = mLoader->addEventListener(kit::ImageLoader::EVENT_COMPLETE, [this](kit::Event&) {
        mLoader->setVisible(true);
        mPicture->setVisible(false);
    });
    mFailed = mLoader->addEventListener(kit::ImageLoader::EVENT_ERROR, [this](kit::Event&) {
        showTexture(Assets::getTexture(EMPTY_FLAG));
    });
}

void CountryFlag::setSource(const kit::ImageLoader::Source& source) {
    if (source == mSource) {
        return;
    }
    mSource = source;
    invalidate(INVALIDATION_FLAG_DATA);
}

void CountryFlag::showTexture(std::shared_ptr<const kit::Texture> texture) {
    mPicture->setTexture(std::move(texture));
    mPicture->setSize(SIZE, SIZE);
    // A null texture hides the picture, so neither child shows.
    mPicture->setVisible(mPicture->texture() != nullptr);
    mLoader->setVisible(false);
}

void CountryFlag::draw() {
    if (!isInvalid(INVALIDATION_FLAG_DATA)) {
        return;
    }
    if (const auto* texture = std::get_if<std::shared_ptr<const kit::Texture>>(&mSource)) {
        mLoader->clearSource();
        showTexture(*texture);
        return;
    }
    // Goes before the loader gets its source: showTexture hides the loader, and would also hide a
    // picture that had completed already.
    showTexture(Assets::getTexture(EMPTY_FLAG));
    mLoader->setSource(mSource);
}

}  // namespace app
