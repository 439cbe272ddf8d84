#pragma once

#include <simdjson.h>

#include <string>
#include <string_view>
#include <utility>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "models/vo/Player.h"

namespace app {

// The player list of a menu item (its contentParams names the list).
class PlayersModel : public TypedModel<PlayerList>, public SingleInstance<PlayersModel> {
public:
    static constexpr const char* CACHE_PREFIX = "players_";

    explicit PlayersModel(Token) {}

    // Throws std::runtime_error when the text is not JSON or has no "player" array.
    PlayerList parse(const std::string& text) override;

    // A list name cut into forename and surname: parts with a lowercase ASCII letter make the
    // forename, the others the surname, each capitalised (parts of one character vanish).
    static std::pair<std::string, std::string> splitName(std::string_view name);

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
};

}  // namespace app
