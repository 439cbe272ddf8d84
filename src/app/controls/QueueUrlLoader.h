#pragma once

#include <functional>
#include <string>

#include "platform/HttpClient.h"

namespace app {

// The one web loader of the image cache's download queue: binary data, and the address it is
// fetching with the cache file name to store it under.
class QueueUrlLoader {
public:
    using OnComplete = std::function<void(const platform::HttpResponse&)>;
    using OnIoError = std::function<void(const std::string& error)>;

    QueueUrlLoader(platform::HttpClient& http, OnComplete onComplete, OnIoError onIoError)
        : mHttp(http), mOnComplete(std::move(onComplete)), mOnIoError(std::move(onIoError)) {}

    std::string originUrl;
    std::string destinatioFileName;

    void load(const std::string& url);
    // Ends whatever the loader last did; nothing is called back for it.
    void close() { mRequest.reset(); }
    bool isLoading() const { return mRequest.active(); }

private:
    platform::HttpClient& mHttp;
    OnComplete mOnComplete;
    OnIoError mOnIoError;
    platform::Subscription mRequest;
};

}  // namespace app
