#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "platform/Subscription.h"

namespace app {

// The live messages of the newsticker: polled every 15 s for the whole run once the first
// ticker asks, turned into the ticker's pieces (messages and coloured separators), with the
// menu item the messages link to. On phones, away from the menu, new messages show as a toast.
class NewstickerModel : public TypedModel<std::vector<std::string>>,
                        public SingleInstance<NewstickerModel> {
public:
    using Pieces = ResultType;

    static constexpr std::int64_t AUTO_REFRESH_DELAY = 15000;
    static constexpr const char* CACHE_KEY = "newsticker";
    static constexpr const char* LINK_PREFIX = "app://";
    static constexpr const char* SEPARATOR_KEY = "newsticker_separator";
    static constexpr std::uint32_t SEPARATOR_COLOR = 0xB0B0B2;
    static constexpr int TOAST_DURATION = 5;

    explicit NewstickerModel(Token) {}

    // Creates the refresh timer on first use, then loads at once.
    void startAutoRefresh();
    // Stops the refresh timer, then loads (POST, no form variables).
    void load();

    // The menu item the messages link to, or -1.
    std::int32_t linkedId() const { return mLinkedId; }

    // Parses a reply into the ticker's pieces; a usable reply takes the link, may show the
    // toast and restarts the refresh timer. Throws std::runtime_error when it is not JSON;
    // nothing changes then.
    Pieces parse(const std::string& text) override;

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
    void handleError() override;
    // Writes the device's copy only when the reply differs from the one it holds.
    void storeReply(std::string_view key, const std::string& body) override;

private:
    void restartTimer();
    static std::string separatorPiece(const std::string& separator);
    void maybeToast(const std::string& text, simdjson::dom::array messages,
                    const std::string& separator) const;

    bool mAutoRefresh = false;
    platform::Subscription mRefreshTimer;
    std::optional<std::string> mLastText;
    std::string mLastSeparator;
    Pieces mLastPieces;                      // what mLastText parsed into
    std::optional<std::string> mStoredText;  // what the device's copy holds, once known
    std::int32_t mLinkedId = -1;
};

}  // namespace app
