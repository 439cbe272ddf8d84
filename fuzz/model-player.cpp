// Player profile replies: no input may crash the parser, loop or leak.
#include <exception>

#include "ModelFuzzWorld.h"
#include "models/PlayerModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useDevice(false);
    const auto text = fuzz::textOf(data, size);
    // A fresh model per input, so a finding reproduces from its one input.
    app::PlayerModel::resetInstance();
    try {
        app::PlayerModel::instance().parse(text);
    } catch (const std::exception&) {
        // Rejecting a reply is a result like any other.
    }
    return 0;
}
