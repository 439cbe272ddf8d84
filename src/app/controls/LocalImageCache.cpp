#include "controls/LocalImageCache.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Log.h"
#include "managers/Environment.h"

namespace app {

namespace {

platform::FileSystem* files() {
    return Environment::platform().files;
}

std::string cacheFolder() {
    auto* fs = files();
    return fs ? fs->cacheDirectory() + "/" + LocalImageCache::CACHE_FOLDER : std::string{};
}

}  // namespace

std::string LocalImageCache::cacheFileName(const std::string& url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(url.data(), url.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        return {};
    }
    std::string name;
    name.reserve(length * 2 + 4);
    char hex[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        name += hex;
    }
    return name + FILE_EXTENSION;
}

std::string LocalImageCache::cacheFilePath(const std::string& url) {
    return cacheFolder() + cacheFileName(url);
}

bool LocalImageCache::failedRecently(const std::string& url) {
    const auto failed = mFailedAt.find(url);
    if (failed == mFailedAt.end()) {
        return false;
    }
    if (Environment::nowMs() - failed->second < FAILURE_MEMORY_MS) {
        return true;
    }
    mFailedAt.erase(failed);
    return false;
}

std::optional<std::string> LocalImageCache::knownCopy(const std::string& url) {
    const auto pending = std::find_if(mPendingCopies.begin(), mPendingCopies.end(),
                                      [&url](const PendingCopy& copy) { return copy.url == url; });
    if (pending != mPendingCopies.end()) {
        // Asked for again before its turn: written now, so the view reads it from the file.
        PendingCopy copy = std::move(*pending);
        mPendingCopies.erase(pending);
        writeCopy(copy.url, copy.bytes);
    }
    if (auto known = mLocalUrls.find(url); known != mLocalUrls.end()) {
        return known->second;
    }
    auto* fs = files();
    if (!fs) {
        return std::nullopt;
    }
    std::string path = cacheFilePath(url);
    // An empty file is no copy (a full disk may have left one): fetch it again.
    if (fs->fileSize(path) > 0) {
        return mLocalUrls.emplace(url, path).first->second;
    }
    return std::nullopt;
}

std::string LocalImageCache::resolve(const std::string& url) {
    if (auto copy = knownCopy(url)) {
        return *copy;
    }
    enqueue(url);
    return url;
}

std::string LocalImageCache::resolveForView(const std::string& url, platform::Subscription& claim) {
    claim.reset();
    if (auto copy = knownCopy(url)) {
        return *copy;
    }
    ++mClaims[url].views;
    claim = platform::Subscription([alive = std::weak_ptr<bool>(mAlive), url] {
        if (!alive.expired()) {
            instance().letGo(url);
        }
    });
    return url;
}

void LocalImageCache::letGo(const std::string& url) {
    const auto claim = mClaims.find(url);
    if (claim == mClaims.end() || --claim->second.views > 0) {
        return;
    }
    const bool answered = claim->second.answered;
    mClaims.erase(claim);
    // A view that went before its picture came leaves the copy to the queue.
    if (!answered) {
        enqueue(url);
    }
}

void LocalImageCache::keepViewAnswer(const std::string& url,
                                     const platform::HttpResponse* response) {
    const auto claim = mClaims.find(url);
    if (claim == mClaims.end()) {
        return;
    }
    claim->second.answered = true;
    // Answered: the queue has nothing left to fetch for it. After an I/O error, as after the
    // queue's own, the next view that asks fetches it again.
    std::erase(mQueue, url);
    if (!response) {
        return;
    }
    if (!isPicture(response->body)) {
        forget(url, response->status);
        return;
    }
    mFailedAt.erase(url);
    mPendingCopies.push_back({url, response->body});
    if (!mCopyFrames.active()) {
        mCopyFrames =
            Environment::platform().clock->onFrame([this](std::int64_t) { writeNextCopy(); });
    }
}

void LocalImageCache::writeNextCopy() {
    if (mPendingCopies.empty()) {
        mCopyFrames.reset();
        return;
    }
    PendingCopy copy = std::move(mPendingCopies.front());
    mPendingCopies.erase(mPendingCopies.begin());
    writeCopy(copy.url, copy.bytes);
}

void LocalImageCache::writeCopy(const std::string& url, const std::string& bytes) {
    std::string path = cacheFilePath(url);
    if (store(path, bytes)) {
        mLocalUrls[url] = path;
    }
}

void LocalImageCache::enqueue(const std::string& url) {
    mQueue.push_back(url);
    if (!mBusy) {
        loadNext();
    }
}

void LocalImageCache::loadNext() {
    mBusy = false;
    while (!mQueue.empty()) {
        std::string url = std::move(mQueue.back());
        mQueue.pop_back();
        if (mLocalUrls.count(url)) {
            continue;  // a copy was stored since it was queued again
        }
        if (mClaims.count(url)) {
            continue;  // a view fetches it; its download makes the copy, or it is queued again
        }
        if (!mLoader) {
            mLoader = std::make_unique<QueueUrlLoader>(
                *Environment::platform().http,
                [this](const platform::HttpResponse& response) { onDownloaded(response); },
                [this](const std::string& error) { onIoError(error); });
        } else {
            mLoader->close();
        }
        mLoader->originUrl = url;
        mLoader->destinatioFileName = cacheFileName(url);
        mBusy = true;
        mLoader->load(url);
        return;
    }
}

bool LocalImageCache::isPicture(const std::string& bytes) const {
    // The header tells the format: the pixels are decoded only when the picture is shown.
    return Environment::platform().images->probe(bytes).has_value();
}

bool LocalImageCache::store(const std::string& path, const std::string& bytes) {
    auto* fs = files();
    if (!fs) {
        return false;
    }
    // Written aside and renamed into place, so that a copy under the final name is always
    // whole: a kill or a full disk mid-write leaves at most the temporary file.
    const std::string temporary = path + TEMPORARY_EXTENSION;
    auto folder = fs->createDirectory(cacheFolder());
    auto written = folder.ok ? fs->writeFile(temporary, bytes) : folder;
    if (written.ok) {
        written = fs->rename(temporary, path);
    }
    if (!written.ok) {
        Log::error("Image cache file not written: " + written.error, LogSource("LocalImageLoader"));
        fs->remove(temporary);
        return false;
    }
    if (Environment::isIos()) {
        fs->excludeFromBackup(path);
    }
    return true;
}

void LocalImageCache::onDownloaded(const platform::HttpResponse& response) {
    keep(mLoader->originUrl, mLoader->destinatioFileName, response);
    loadNext();
}

void LocalImageCache::keep(const std::string& url, const std::string& fileName,
                           const platform::HttpResponse& response) {
    if (!isPicture(response.body)) {
        forget(url, response.status);
        return;
    }
    std::string path = cacheFolder() + fileName;
    if (store(path, response.body)) {
        mLocalUrls[url] = path;
    }
    mFailedAt.erase(url);
}

// An error page or a broken download must never become the picture of that address for good:
// only bytes that decode as a picture are kept.
void LocalImageCache::forget(const std::string& url, int status) {
    Log::error("Image download is not a picture (status " + std::to_string(status) + "): " + url,
               LogSource("LocalImageLoader"));
    mFailedAt[url] = Environment::nowMs();
}

void LocalImageCache::onIoError(const std::string& error) {
    Log::error("Image download failed: " + error, LogSource("LocalImageLoader"));
    loadNext();
}

}  // namespace app
