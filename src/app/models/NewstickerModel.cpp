#include "models/NewstickerModel.h"

#include <cstdio>

#include "Log.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "managers/Navigation.h"
#include "managers/Storage.h"
#include "models/ApiUrl.h"
#include "tools/ObjField.h"

namespace app {

void NewstickerModel::startAutoRefresh() {
    mAutoRefresh = true;
    load();
}

void NewstickerModel::load() {
    mRefreshTimer.reset();
    BaseModel::load();
}

void NewstickerModel::restartTimer() {
    mRefreshTimer.reset();
    if (!mAutoRefresh) {
        return;
    }
    mRefreshTimer =
        Environment::platform().clock->setTimeout(AUTO_REFRESH_DELAY, [this] { load(); });
}

std::optional<std::string> NewstickerModel::getUrl(const RequestData&) {
    return apiUrl("getlivemessages", {std::to_string(getLastRefresh()), Environment::language(),
                                      std::to_string(getTime())});
}

std::optional<std::string> NewstickerModel::getCacheKey(const RequestData&) {
    return CACHE_KEY;
}

// Without a new timer here the first failed load would end the polling.
void NewstickerModel::handleError() {
    restartTimer();
}

std::string NewstickerModel::separatorPiece(const std::string& separator) {
    char color[8];
    std::snprintf(color, sizeof color, "%06x", static_cast<unsigned>(SEPARATOR_COLOR & 0xFFFFFF));
    return std::string("<font color=\"#") + color + "\">" + separator + "</font>";
}

void NewstickerModel::maybeToast(const std::string& text, simdjson::dom::array messages,
                                 const std::string& separator) const {
    // Looks at the raw reply, so one link anywhere keeps back the whole toast. JSON may escape the
    // slashes that follow, hence the search stops at the colon.
    if (text.find("app:") != std::string::npos) {
        return;
    }
    if (Navigation::isActiveScreenNotRoot() != true) {
        return;
    }
    auto* dialog = Environment::dialog();
    if (!dialog || Environment::isTablet()) {
        return;
    }
    std::string toast;
    bool first = true;
    for (auto message : messages) {
        if (!first) {
            toast += ' ' + separator + ' ';
        }
        toast += textForm(message);
        first = false;
    }
    // The port shows toasts briefly; it takes no duration, so TOAST_DURATION has no receiver.
    dialog->showToast(toast);
}

void NewstickerModel::storeReply(std::string_view key, const std::string& body) {
    if (mStoredText == body) {
        return;  // the copy on the device holds these very bytes
    }
    if (Storage::add(key, body)) {
        mStoredText = body;
    } else {
        // After a failed write the device's content is unknown; forgetting it makes the next reply
        // be written even if its bytes are the same.
        mStoredText.reset();
    }
}

NewstickerModel::Pieces NewstickerModel::parse(const std::string& text) {
    const std::string separator = Locale::getString(SEPARATOR_KEY);
    // The pieces contain the separator, so a changed separator must rebuild them even for the same
    // text; isNew is then false and no toast comes.
    if (mLastText == text && mLastSeparator == separator) {
        // A poll that brings the last messages again: the same pieces and link, and no toast.
        restartTimer();
        return mLastPieces;
    }
    auto root = parseJson(text);
    // A reply that parsed is the one later replies are compared with; one that did not parse
    // leaves the comparison as it was, so a failure can never bring the same toast twice.
    const bool isNew = mLastText != text;
    mLastText = text;
    mLastSeparator = separator;
    // A reply without a link message clears the former link.
    mLinkedId = -1;
    Pieces pieces;
    if (auto messages = getObjField(root, "live_messages", FieldType::Array)) {
        const auto array = messages->get_array().value_unsafe();
        if (isNew) {
            // A toast that fails is logged, and the pieces are still built.
            try {
                maybeToast(text, array, separator);
            } catch (const std::exception& e) {
                Log::exception(e, this);
            }
        }
        const bool separated = array.size() > 1;
        const std::string separatorText = separatorPiece(separator);
        const std::string_view prefix = LINK_PREFIX;
        for (auto message : array) {
            std::string piece = textForm(message);
            if (message.is_string() && piece.starts_with(prefix)) {
                mLinkedId = leadingInt(std::string_view(piece).substr(prefix.size()));
                continue;
            }
            pieces.push_back(std::move(piece));
            if (separated) {
                pieces.push_back(separatorText);
            }
        }
    }
    mLastPieces = pieces;
    restartTimer();
    return pieces;
}

}  // namespace app
