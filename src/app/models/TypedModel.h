#pragma once

#include <simdjson.h>

#include <any>
#include <functional>
#include <string>
#include <utility>

#include "kit/Connection.h"
#include "kit/Event.h"
#include "models/BaseModel.h"
#include "tools/ObjField.h"

namespace app {

// A model whose replies parse into one Result type. Listeners get that type, never an
// std::any, so a change of the result type fails to compile at every listener; the events
// underneath stay the plain "complete" and "error" of BaseModel.
template <typename Result>
class TypedModel : public BaseModel {
public:
    using ResultType = Result;

    // Called with the parsed result of each request that completes (fresh or from the cache).
    [[nodiscard]] kit::Connection onComplete(std::function<void(const Result&)> handler) {
        return addEventListener(EVENT_COMPLETE, [handler = std::move(handler)](kit::Event& event) {
            if (const auto* result = event.dataAs<Result>()) {
                handler(*result);
            }
        });
    }

    // Parses fresh or cached text; throws std::runtime_error on text it cannot use.
    virtual Result parse(const std::string& text) = 0;

protected:
    // The root of a JSON reply, read by this model's parser (reused from reply to reply);
    // valid until the next call. Throws std::runtime_error when the text is not JSON.
    simdjson::dom::element parseJson(const std::string& text) { return parseReply(mParser, text); }

private:
    std::any handleResponse(const std::string& text) final { return parse(text); }

    simdjson::dom::parser mParser;
};

}  // namespace app
