#pragma once

#include <simdjson.h>

#include "SingleInstance.h"
#include "models/TypedModel.h"
#include "models/vo/Player.h"

namespace app {

// One player's profile: personal data, rankings and career statistics, by the player's apiName.
class PlayerModel : public TypedModel<PlayerPtr>, public SingleInstance<PlayerModel> {
public:
    static constexpr const char* CACHE_PREFIX = "player_";

    explicit PlayerModel(Token) {}

    // Throws std::runtime_error when the text is not JSON.
    PlayerPtr parse(const std::string& text) override;

protected:
    std::optional<std::string> getUrl(const RequestData& data) override;
    std::optional<std::string> getCacheKey(const RequestData& data) override;
};

}  // namespace app
