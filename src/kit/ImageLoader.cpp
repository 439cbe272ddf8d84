/*
 * Turns a source, either a ready texture or an address, into a picture laid out in the loader's
 * bounds. setSource() only marks the change; draw() starts the load, which ends in show() or
 * fail(). Addresses go through the cache, then an HTTP request or a file read, and the bytes pass
 * through onBytes() to createTexture(), at once or by way of a queue shared by all loaders. A step
 * that finds no stage gives up its work and sets mAwaitingStage, and onStageChanged() has the load
 * start afresh.
 */
#include "ImageLoader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/Stage.h"

namespace kit {

namespace {
bool isWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

// Loaders waiting for their texture to be made, oldest first, shared by all loaders like the
// GPU they upload to.
struct TextureQueue {
    std::vector<ImageLoader*> loaders;
    platform::Subscription timer;
    double intervalSeconds = 0.25;
};

TextureQueue& textureQueue() {
    static TextureQueue queue;
    return queue;
}
}  // namespace

ImageLoader::ImageLoader() = default;

// The queue holds plain pointers, so a loader has to leave it before it goes. The timer is dropped
// with the last one; onBytes() starts a new one when a loader joins an empty queue.
ImageLoader::~ImageLoader() {
    auto& queue = textureQueue();
    std::erase(queue.loaders, this);
    if (queue.loaders.empty()) {
        queue.timer.reset();
    }
}

void ImageLoader::initialize() {
    auto image = std::make_unique<Image>();
    image->setVisible(false);
    mImage = addChild(std::move(image));
}

void ImageLoader::setSource(const Source& source) {
    if (mSource == source) {
        return;
    }
    mSource = source;
    mSourceChanged = true;
    invalidate(INVALIDATION_FLAG_DATA);
}

void ImageLoader::setScaleMode(ScaleMode mode) {
    if (mScaleMode != mode) {
        mScaleMode = mode;
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void ImageLoader::setHorizontalAlign(HorizontalAlign align) {
    if (mHorizontalAlign != align) {
        mHorizontalAlign = align;
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void ImageLoader::setVerticalAlign(VerticalAlign align) {
    if (mVerticalAlign != align) {
        mVerticalAlign = align;
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void ImageLoader::setTextureScale(double scale) {
    if (scale > 0 && mTextureScale != scale) {
        mTextureScale = scale;
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

void ImageLoader::setTextureQueueDuration(double seconds) {
    // Applies to all loaders from the next wait on; a timer already running keeps its delay.
    // Negative values become 0.
    textureQueue().intervalSeconds = std::max(0.0, seconds);
}

double ImageLoader::textureQueueDuration() {
    return textureQueue().intervalSeconds;
}

void ImageLoader::setColor(std::uint32_t color) {
    if (mColor != color) {
        mColor = color;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void ImageLoader::setSmoothing(bool smoothing) {
    if (mSmoothing != smoothing) {
        mSmoothing = smoothing;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

platform::Platform* ImageLoader::ports() const {
    return stage() ? &stage()->platform() : nullptr;
}

// Off every stage there are no ports to load with: the loading starts again once the loader
// is on a stage.
void ImageLoader::waitForStage() {
    mRequest.reset();
    // The whole load is repeated later, so bytes that have already come are not kept.
    mPendingBytes.clear();
    mAwaitingStage = true;
}

void ImageLoader::onStageChanged(Stage* previous) {
    Control::onStageChanged(previous);
    if (stage() && mAwaitingStage) {
        mAwaitingStage = false;
        mSourceChanged = true;
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void ImageLoader::draw() {
    if (mSourceChanged) {
        mSourceChanged = false;
        startLoading();
    }
    if (mImage) {
        mImage->setColor(mColor);
        mImage->setSmoothing(mSmoothing);
    }
    layoutImage();
}

void ImageLoader::startLoading() {
    // Whatever belongs to the previous source goes first, request, bytes and place in the queue,
    // so that none of it ends up as the picture of the new one.
    mAwaitingStage = false;
    mRequest.reset();
    mPendingBytes.clear();
    std::erase(textureQueue().loaders, this);
    mUrl.clear();
    if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&mSource)) {
        show(*texture);
        return;
    }
    const auto* address = std::get_if<std::string>(&mSource);
    if (!address || address->empty()) {
        show(nullptr);
        return;
    }
    mUrl = *address;
    if (mTextureCache) {
        // A hit needs no stage, which is why the cache is asked before ports().
        if (auto cached = mTextureCache->get(mUrl)) {
            show(cached);
            return;
        }
    }
    platform::Platform* p = ports();
    if (!p) {
        waitForStage();
        return;
    }
    // The callbacks may run after the loader is gone, so each tests this token before it touches a
    // member.
    auto alive = lifetime();
    if (isWebAddress(mUrl)) {
        platform::HttpRequest request;
        request.method = "GET";
        request.url = mUrl;
        request.binary = true;
        platform::HttpCallbacks callbacks;
        callbacks.onComplete = [this, alive](const platform::HttpResponse& response) {
            if (alive.expired()) {
                return;
            }
            onWebAnswer(mUrl, &response);
            // Tested again in case onWebAnswer() led to the loader's destruction; mUrl and fail()
            // below need it alive.
            if (alive.expired()) {
                return;
            }
            if (response.status < 200 || response.status >= 300) {
                fail("HTTP status " + std::to_string(response.status) + " for " + mUrl);
                return;
            }
            onBytes(response.body);
        };
        callbacks.onIoError = [this, alive](const std::string& error) {
            if (alive.expired()) {
                return;
            }
            onWebAnswer(mUrl, nullptr);
            if (!alive.expired()) {
                fail(error);
            }
        };
        mRequest = p->http->send(request, std::move(callbacks));
        return;
    }
    // Files answer later too, like every other source.
    mRequest = p->clock->setTimeout(0, [this, alive, p] {
        if (alive.expired()) {
            return;
        }
        const std::string path = mUrl.starts_with("file://") ? mUrl.substr(7) : mUrl;
        platform::FileRead read = p->files->readFile(path);
        if (!read.ok) {
            fail(read.error.empty() ? "cannot read " + path : read.error);
            return;
        }
        onBytes(std::move(read.data));
    });
}

void ImageLoader::onBytes(std::string bytes) {
    mPendingBytes = std::move(bytes);
    if (!mDelayTextureCreation) {
        createTexture();
        return;
    }
    platform::Platform* p = ports();
    if (!p) {
        waitForStage();
        return;
    }
    auto& queue = textureQueue();
    // Read before this loader joins: only the first in the queue starts the timer, the others are
    // reached by the chain of timers it sets off.
    const bool idle = queue.loaders.empty();
    queue.loaders.push_back(this);
    if (idle && p) {
        scheduleQueue(*p, true);
    }
}

void ImageLoader::scheduleQueue(platform::Platform& platform, bool immediately) {
    auto& queue = textureQueue();
    const auto delayMs =
        immediately ? 0 : static_cast<std::int64_t>(std::llround(queue.intervalSeconds * 1000));
    platform::Platform* target = &platform;
    // Each run makes one texture at most and sets the next timer only while loaders are left.
    // Three that arrive together at an interval of 0.25 are made after about 0, 250 and 500 ms,
    // which spreads the work out.
    queue.timer = platform.clock->setTimeout(delayMs, [target] {
        processQueue();
        if (!textureQueue().loaders.empty()) {
            scheduleQueue(*target, false);
        }
    });
}

void ImageLoader::processQueue() {
    auto& queue = textureQueue();
    // startLoading() can empty the queue without stopping the timer, so a run may find nothing to
    // do.
    if (queue.loaders.empty()) {
        return;
    }
    ImageLoader* next = queue.loaders.front();
    // Out of the queue before the texture is made: createTexture() leads to events, and a listener
    // may change the queue.
    queue.loaders.erase(queue.loaders.begin());
    next->createTexture();
}

void ImageLoader::createTexture() {
    platform::Platform* p = ports();
    if (!p) {
        waitForStage();
        return;
    }
    const std::string bytes = std::move(mPendingBytes);
    mPendingBytes.clear();
    auto texture = Texture::fromBytes(*p->images, bytes, mTextureScale);
    if (!texture) {
        fail("not a picture: " + mUrl);
        return;
    }
    if (mTextureCache && !mUrl.empty()) {
        mTextureCache->put(mUrl, texture);
    }
    show(std::move(texture));
}

void ImageLoader::show(std::shared_ptr<const Texture> texture) {
    mTexture = std::move(texture);
    if (mImage) {  // loading starts in draw(), so the image exists by now
        mImage->setTexture(mTexture, true);
        mImage->setVisible(mTexture != nullptr);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
    if (mTexture) {
        // Dispatched last, when the picture and its state are in place, as listeners may set
        // another source. Null, the result of an empty source, clears the picture without an
        // event.
        dispatchEventWith(EVENT_COMPLETE);
    }
}

void ImageLoader::fail(const std::string& reason) {
    mTexture.reset();
    if (mImage) {
        mImage->setTexture(nullptr, true);
        mImage->setVisible(false);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
    dispatchEventWith(EVENT_ERROR, reason);
}

void ImageLoader::layoutImage() {
    const double naturalWidth = originalSourceWidth();
    const double naturalHeight = originalSourceHeight();
    double measuredW = naturalWidth;
    double measuredH = naturalHeight;
    // One side given: the other keeps the picture's proportions.
    if (!std::isnan(explicitWidth()) && std::isnan(explicitHeight()) && naturalWidth > 0) {
        // A picture of 200 by 100 with only a width of 100 set is measured 50 high.
        measuredH = explicitWidth() * naturalHeight / naturalWidth;
    } else if (std::isnan(explicitWidth()) && !std::isnan(explicitHeight()) && naturalHeight > 0) {
        measuredW = explicitHeight() * naturalWidth / naturalHeight;
    }
    saveMeasurements(measuredW, measuredH);
    if (!mImage || !mTexture || naturalWidth <= 0 || naturalHeight <= 0) {
        setClipRect(std::nullopt);
        return;
    }
    const double w = width();
    const double h = height();
    double imageWidth = w;
    double imageHeight = h;
    if (mScaleMode != ScaleMode::Stretch) {
        const double sx = w / naturalWidth;
        const double sy = h / naturalHeight;
        // FitInside takes the smaller factor, so the whole picture shows; the larger one covers
        // the box. For 200 by 100 in a box of 100 by 100 the factors are 0.5 and 1, giving 100 by
        // 50 or 200 by 100.
        const double scale =
            mScaleMode == ScaleMode::FitInside ? std::min(sx, sy) : std::max(sx, sy);
        imageWidth = naturalWidth * scale;
        imageHeight = naturalHeight * scale;
    }
    double x = 0;
    if (mHorizontalAlign == HorizontalAlign::Center) {
        // Negative when the picture is wider than the box: (100 - 200) / 2 = -50, so with
        // FillAndCrop the clip below cuts off 50 on either side.
        x = (w - imageWidth) / 2;
    } else if (mHorizontalAlign == HorizontalAlign::Right) {
        x = w - imageWidth;
    }
    double y = 0;
    if (mVerticalAlign == VerticalAlign::Middle) {
        y = (h - imageHeight) / 2;
    } else if (mVerticalAlign == VerticalAlign::Bottom) {
        y = h - imageHeight;
    }
    mImage->setPosition(x, y);
    mImage->setSize(imageWidth, imageHeight);
    if (mScaleMode == ScaleMode::FillAndCrop) {
        setClipRect(Rectangle{0, 0, w, h});
    } else {
        // Taken off again, as an earlier pass may have set one for FillAndCrop.
        setClipRect(std::nullopt);
    }
}

}  // namespace kit
