#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "SingleInstance.h"
#include "controls/QueueUrlLoader.h"

namespace app {

// The state every LocalImageLoader shares: the addresses whose copy is known to exist and the
// one download queue that makes copies, newest request first. Copies live in the private
// storage folder "img_cache/" as the MD5 digest of the address followed by ".dat".
class LocalImageCache : public SingleInstance<LocalImageCache> {
public:
    static constexpr const char* CACHE_FOLDER = "img_cache/";
    static constexpr const char* FILE_EXTENSION = ".dat";
    // A copy being written; renamed to its cache file name once it is whole.
    static constexpr const char* TEMPORARY_EXTENSION = ".tmp";
    // How long an address the server answered with no picture (a 404 page) is not asked for
    // again: every refresh of live scores would otherwise ask for a missing flag anew.
    static constexpr std::int64_t FAILURE_MEMORY_MS = 10 * 60 * 1000;

    explicit LocalImageCache(Token) {}

    // The local file of `url` when a copy exists (an empty file is none); otherwise `url`
    // itself, and the address is queued for a copy.
    std::string resolve(const std::string& url);
    // As resolve(), for a view that loads `url` from the network itself when there is no copy:
    // the copy is then made from the view's own download (keepViewAnswer), so the picture is
    // asked for once. `claim` holds the address for the view; the queue passes it over while
    // any view holds it, and fetches it only when the last view lets go without an answer.
    std::string resolveForView(const std::string& url, platform::Subscription& claim);
    // What the view's request for a claimed `url` brought (nullptr: an I/O error), taken as the
    // queue takes its own downloads. A picture's copy is written on a later frame, one a frame,
    // so that the pictures that came together are shown first.
    void keepViewAnswer(const std::string& url, const platform::HttpResponse* response);
    // Copies received but not written yet.
    std::size_t pendingCopies() const { return mPendingCopies.size(); }

    // md5(url) as 32 lowercase hex digits + ".dat".
    static std::string cacheFileName(const std::string& url);
    // The full path of `url`'s cache file in the private storage folder.
    static std::string cacheFilePath(const std::string& url);

    const std::vector<std::string>& queue() const { return mQueue; }
    bool isBusy() const { return mBusy; }
    bool isKnown(const std::string& url) const { return mLocalUrls.count(url) != 0; }
    bool isClaimed(const std::string& url) const { return mClaims.count(url) != 0; }
    // Whether the server answered `url` with something that is no picture less than
    // FAILURE_MEMORY_MS ago. A network failure is not held against an address.
    bool failedRecently(const std::string& url);

private:
    // The views loading one address themselves, and whether one of them had its answer.
    struct Claim {
        int views = 0;
        bool answered = false;
    };

    struct PendingCopy {
        std::string url;
        std::string bytes;
    };

    std::optional<std::string> knownCopy(const std::string& url);
    void writeNextCopy();
    void writeCopy(const std::string& url, const std::string& bytes);
    void letGo(const std::string& url);
    void enqueue(const std::string& url);
    void loadNext();
    void onDownloaded(const platform::HttpResponse& response);
    void keep(const std::string& url, const std::string& fileName,
              const platform::HttpResponse& response);
    void forget(const std::string& url, int status);
    void onIoError(const std::string& error);
    bool isPicture(const std::string& bytes) const;
    bool store(const std::string& path, const std::string& bytes);

    std::unordered_map<std::string, std::string> mLocalUrls;
    std::unordered_map<std::string, std::int64_t> mFailedAt;
    std::unordered_map<std::string, Claim> mClaims;
    std::vector<PendingCopy> mPendingCopies;  // oldest first
    platform::Subscription mCopyFrames;
    std::vector<std::string> mQueue;
    bool mBusy = false;
    std::unique_ptr<QueueUrlLoader> mLoader;
    // Claims outlive the cache in a test that starts the app again while views still show.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace app
