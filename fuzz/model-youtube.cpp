// Video feed replies (with the publication times): no input may crash the parser.
#include <exception>

#include "ModelFuzzWorld.h"
#include "models/YoutubeFeedModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useDevice(size % 2 == 1);
    const auto text = fuzz::textOf(data, size);
    // A fresh model per input, so a finding reproduces from its one input.
    app::YoutubeFeedModel::resetInstance();
    try {
        app::YoutubeFeedModel::instance().parse(text);
    } catch (const std::exception&) {
        // Rejecting a reply is a result like any other.
    }
    return 0;
}
