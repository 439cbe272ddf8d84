#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "kit/EventDispatcher.h"
#include "platform/HttpClient.h"

namespace app {

// What a load passes to its model: nothing, an id or mode word, or an ordered set of
// properties that also become form variables.
using RequestData = std::variant<std::monostate, std::string, platform::FormVariables>;

// The request protocol every model shares: one request in flight, exactly one "complete" or
// "error" per request, and the last good reply kept on the device as the fallback for
// network failures, unusable replies and the backend's "use your cache" codes "0", "1", "2".
// Listen through TypedModel::onComplete and onError rather than to the events themselves.
class BaseModel : public kit::EventDispatcher {
public:
    static constexpr std::string_view EVENT_COMPLETE = "complete";
    static constexpr std::string_view EVENT_ERROR = "error";
    // Beside a copy whose model keeps it: when that copy was received.
    static constexpr std::string_view RECEIVED_SUFFIX = ".received";

    // Where the result of the last completed request came from, so that a screen can say how
    // current it is and a watcher can tell news from a copy it has seen before.
    struct Freshness {
        enum class Source : std::uint8_t {
            None,       // no request has completed yet
            Fresh,      // a new reply
            Confirmed,  // the backend said the stored copy is still current ("0", "1", "2")
            Stored,     // the request failed and the stored copy stands in
        };
        std::string cacheKey;
        Source source = Source::None;
        // Wall time when the copy shown was received or last confirmed; 0 when unknown.
        std::int64_t receivedMs = 0;
    };

    BaseModel() = default;
    ~BaseModel() override;

    void load(RequestData data = {}, const std::string& method = "POST");
    // Ends the request in flight without any event.
    void cancel();
    bool isLoading() const { return mRequest.active(); }
    // The request in flight (0 when none). A caller that started a load keeps this, so that
    // it can later end that request only, and not one that someone else started since.
    std::uint64_t pendingRequest() const { return isLoading() ? mGeneration : 0; }
    // Ends the request in flight only when it is `request`.
    void cancel(std::uint64_t request);

    // Called for each request that ends without a result: no network or an unusable reply,
    // and no usable cached copy either.
    [[nodiscard]] kit::Connection onError(std::function<void()> handler);

    // Set just before "complete" is raised, and kept until the next completion.
    const Freshness& lastResult() const { return mLastResult; }

protected:
    virtual std::optional<std::string> getUrl(const RequestData& data);
    virtual std::optional<std::string> getCacheKey(const RequestData& data);
    // Parses fresh or cached text; throws on text it cannot use. TypedModel answers it.
    virtual std::any handleResponse(const std::string& text) = 0;
    virtual void handleError() {}
    // Keeps a usable fresh reply as the key's copy on the device. A model that knows its copy
    // already holds these very bytes may leave the file alone.
    virtual void storeReply(std::string_view key, const std::string& body);
    // Whether the time a copy was received is kept beside it (a second small file), so that
    // a later run can tell how old a stored copy is.
    virtual bool keepsReceivedTime() const { return false; }

    // Seconds (rounded) of the last fresh reply for the passed data's cache key, 0 if none.
    std::int64_t getLastRefresh() const;
    // Now in whole seconds since 1970 (rounded), 64 bits.
    static std::int64_t getTime();

    const RequestData& passedData() const { return mPassedData; }

    bool mVerbose = true;

private:
    void onComplete(std::uint64_t generation, const platform::HttpResponse& response);
    void onIoError(std::uint64_t generation, const std::string& error);
    // `confirmed`: the backend said the stored copy is current, rather than failing.
    void fallback(bool confirmed = false);
    void stampReceived(const std::string& key, std::int64_t ms);
    std::int64_t storedReceivedMs(const std::string& key) const;
    void finishComplete(std::any result);
    void finishError();
    void raise(std::string_view type, std::any data);
    std::string logAddress(const std::string& url, const platform::FormVariables& vars) const;
    static std::int64_t wallTimeMs();

    platform::Subscription mRequest;
    RequestData mPassedData;
    std::uint64_t mGeneration = 0;
    std::map<std::string, std::int64_t, std::less<>> mLastRefresh;
    Freshness mLastResult;
};

}  // namespace app
