/*
 * Carries a model's request from load to its closing event, with the stored copy as second choice.
 * load sends the request, or schedules a failure when there is no address, and the callbacks
 * arrive in onComplete or onIoError. A usable reply is parsed, stored and announced; otherwise
 * fallback tries the stored copy through the same parser. mGeneration ties each callback to the
 * load that started it, and mPassedData has to last until the cache key has been derived from it.
 */
#include "models/BaseModel.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "Globals.h"
#include "Log.h"
#include "managers/Environment.h"
#include "managers/Storage.h"

namespace app {

namespace {

constexpr std::string_view MASK = "***";

// Halves round away from zero: 1499 ms gives 1 and 1500 ms gives 2.
std::int64_t roundedSeconds(std::int64_t ms) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(ms) / 1000.0));
}

// An HTTP client's error text may quote the address, query included: keep the keys out.
std::string withoutSecrets(std::string text) {
    for (const std::string& secret : {Globals::API_KEY(), Globals::GOOGLE_API_KEY()}) {
        // An empty string is found at every position, so the loop below would insert masks without
        // end.
        if (secret.empty()) {
            continue;
        }
        for (auto pos = text.find(secret); pos != std::string::npos;
             pos = text.find(secret, pos + MASK.size())) {
            text.replace(pos, secret.size(), MASK);
        }
    }
    return text;
}

// The body without the white space servers put around it ("0\n" is the code 0).
std::string_view trimmed(std::string_view body) {
    constexpr std::string_view SPACE = " \t\r\n";
    const auto first = body.find_first_not_of(SPACE);
    // Without this, a body of white space alone would pass npos to substr, which throws.
    if (first == std::string_view::npos) {
        return {};
    }
    return body.substr(first, body.find_last_not_of(SPACE) - first + 1);
}

// The whole trimmed body must match: "1" is a code, "10" goes on to the parser.
bool isCacheCode(std::string_view body) {
    return body == "0" || body == "1" || body == "2";
}

// Bodies that say nothing: no parser may turn them into an empty result that replaces the
// last good copy.
bool meansNothing(std::string_view body) {
    return body.empty() || body == "null";
}

}  // namespace

BaseModel::~BaseModel() = default;

std::optional<std::string> BaseModel::getUrl(const RequestData&) {
    return std::nullopt;
}
std::optional<std::string> BaseModel::getCacheKey(const RequestData&) {
    return std::nullopt;
}
void BaseModel::storeReply(std::string_view key, const std::string& body) {
    Storage::add(key, body);
}

kit::Connection BaseModel::onError(std::function<void()> handler) {
    return addEventListener(EVENT_ERROR,
                            [handler = std::move(handler)](kit::Event&) { handler(); });
}

std::int64_t BaseModel::wallTimeMs() {
    return Environment::platform().clock->wallTimeMs();
}

std::int64_t BaseModel::getTime() {
    return roundedSeconds(wallTimeMs());
}

// The cast is needed because getCacheKey is not const. mPassedData is emptied when a request ends,
// so between requests the key is the one for empty data.
std::int64_t BaseModel::getLastRefresh() const {
    auto key = const_cast<BaseModel*>(this)->getCacheKey(mPassedData);
    if (!key) {
        return 0;
    }
    auto it = mLastRefresh.find(*key);
    return it == mLastRefresh.end() ? 0 : roundedSeconds(it->second);
}

// Dropping the subscription ends the request, and the new generation makes onComplete and
// onIoError ignore a callback that still arrives.
void BaseModel::cancel() {
    mRequest.reset();
    ++mGeneration;
    mPassedData = {};
}

void BaseModel::cancel(std::uint64_t request) {
    // 0 is also what pendingRequest() returns when idle, so without the first test cancel(0) would
    // match and run a full cancel.
    if (request != 0 && request == pendingRequest()) {
        cancel();
    }
}

// Builds the address for the log only. For address "u" with key=abc and id=5 it gives
// "u?key=***&id=5": the value of "key" is masked by name, whatever it holds, and the API key is
// also masked inside the address itself.
std::string BaseModel::logAddress(const std::string& url,
                                  const platform::FormVariables& vars) const {
    std::string address;
    address.reserve(url.size() + 1);  // a poll's address comes without variables: one allocation
    address = url;
    const auto& apiKey = Globals::API_KEY();
    if (!apiKey.empty()) {
        for (auto pos = address.find(apiKey); pos != std::string::npos;
             pos = address.find(apiKey, pos + MASK.size())) {
            address.replace(pos, apiKey.size(), MASK);
        }
    }
    address += '?';
    bool first = true;
    for (const auto& [name, value] : vars) {
        if (!first) {
            address += '&';
        }
        first = false;
        address += platform::urlEncode(name);
        address += '=';
        address += name == "key" ? std::string(MASK) : platform::urlEncode(value);
    }
    return address;
}

void BaseModel::load(RequestData data, const std::string& method) {
    // Must come first: it clears mPassedData and raises mGeneration, both of which are set or read
    // just below.
    cancel();
    mPassedData = std::move(data);
    const auto generation = mGeneration;

    std::optional<std::string> url;
    // A getUrl that throws leaves the address empty, so the load ends through the same path as one
    // without an address.
    try {
        url = getUrl(mPassedData);
    } catch (const std::exception& e) {
        Log::exception(e, this);
    }
    platform::HttpRequest request;
    request.method = method;
    request.url = url.value_or("");
    request.deadline = true;
    // Only form variables are sent as such; an id or mode word reaches the backend only if getUrl
    // puts it into the address.
    if (auto* vars = std::get_if<platform::FormVariables>(&mPassedData)) {
        request.variables = *vars;
    }
    if (mVerbose) {
        Log::info("Loading " + logAddress(request.url, request.variables), this);
    }
    auto& platform = Environment::platform();
    if (request.url.empty()) {
        // No way to ask: answer from the cache, later, like a network failure would.
        mRequest = platform.clock->setTimeout(
            0, [this, generation] { onIoError(generation, "no address"); });
        return;
    }
    mRequest = platform.http->send(
        request, {[this, generation](const platform::HttpResponse& response) {
                      onComplete(generation, response);
                  },
                  [this, generation](const std::string& error) { onIoError(generation, error); }});
}

void BaseModel::onComplete(std::uint64_t generation, const platform::HttpResponse& response) {
    if (generation != mGeneration) {
        return;
    }
    const std::string& body = response.body;
    if (mVerbose) {
        Log::info("API response: " + body, this);
    }
    // The trimmed view serves only to classify the reply; the parser and the store get the body
    // unchanged.
    const auto essence = trimmed(body);
    if (isCacheCode(essence)) {
        fallback(true);
        return;
    }
    if (meansNothing(essence)) {
        Log::exception("Reply is empty or null: no usable reply", this);
        fallback();
        return;
    }
    std::any result;
    try {
        // Parsing comes before storing, so a reply the parser rejects cannot replace the last good
        // copy.
        result = handleResponse(body);
    } catch (const std::exception& e) {
        Log::exception(e, this);
        fallback();
        return;
    } catch (...) {
        Log::exception("unknown parser failure", this);
        fallback();
        return;
    }
    // Has to be read before finishComplete, which empties mPassedData.
    const auto key = getCacheKey(mPassedData);
    const std::int64_t now = wallTimeMs();
    if (key) {
        storeReply(*key, body);
        // Set for fresh replies only: a confirmed copy gets a new received stamp in fallback, but
        // getLastRefresh does not change.
        mLastRefresh[*key] = now;
        stampReceived(*key, now);
    }
    mLastResult = {key.value_or(""), Freshness::Source::Fresh, now};
    finishComplete(std::move(result));
}

void BaseModel::stampReceived(const std::string& key, std::int64_t ms) {
    if (keepsReceivedTime()) {
        Storage::add(key + std::string(RECEIVED_SUFFIX), std::to_string(ms));
    }
}

std::int64_t BaseModel::storedReceivedMs(const std::string& key) const {
    if (!keepsReceivedTime()) {
        return 0;
    }
    const auto text = Storage::load(key + std::string(RECEIVED_SUFFIX));
    if (!text) {
        return 0;
    }
    std::int64_t ms = 0;
    for (char c : *text) {
        // The bound is tested before multiplying, so ms * 10 + 9 still fits in 64 bits. "1700"
        // builds up as 1, 17, 170, 1700; a single other character, even a trailing newline, makes
        // the result 0.
        if (c < '0' || c > '9' || ms > INT64_MAX / 10 - 10) {
            return 0;  // not a time this app wrote: unknown rather than wrong
        }
        ms = ms * 10 + (c - '0');
    }
    return ms;
}

void BaseModel::onIoError(std::uint64_t generation, const std::string& error) {
    if (generation != mGeneration) {
        return;
    }
    Log::error("API error: " + withoutSecrets(error), this);
    fallback();
}

void BaseModel::fallback(bool confirmed) {
    auto key = getCacheKey(mPassedData);
    // A model without a cache key has no stored copy, so its failed requests end in finishError.
    auto cached = key ? Storage::load(*key) : std::nullopt;
    if (cached && !cached->empty()) {
        try {
            auto result = handleResponse(*cached);
            // A confirmation counts as receiving the copy now, so the stamp is renewed while the
            // stored text stays as it is. After a failure the old stamp is reported, or 0 if the
            // model keeps none.
            if (confirmed) {
                const std::int64_t now = wallTimeMs();
                stampReceived(*key, now);
                mLastResult = {*key, Freshness::Source::Confirmed, now};
            } else {
                mLastResult = {*key, Freshness::Source::Stored, storedReceivedMs(*key)};
            }
            finishComplete(std::move(result));
            return;
        } catch (const std::exception& e) {
            Log::exception(e, this);
        } catch (...) {
            Log::exception("unknown parser failure on the cached reply", this);
        }
    }
    finishError();
}

// The state is cleared before the event because a listener may call load at once; clearing
// afterwards would end that new request.
void BaseModel::finishComplete(std::any result) {
    mRequest.reset();
    mPassedData = {};
    raise(EVENT_COMPLETE, std::move(result));
}

void BaseModel::raise(std::string_view type, std::any data) {
    // A failing listener must not break the loop that delivered the reply.
    try {
        dispatchEventWith(type, std::move(data));
    } catch (const std::exception& e) {
        Log::exception(e, this);
    }
}

void BaseModel::finishError() {
    try {
        // Runs before the clearing, so an override can still read passedData(). An exception from
        // it is logged and the error event still follows.
        handleError();
    } catch (const std::exception& e) {
        Log::exception(e, this);
    }
    mRequest.reset();
    mPassedData = {};
    raise(EVENT_ERROR, {});
}

}  // namespace app
