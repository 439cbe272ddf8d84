// Settings files and cache keys come from outside the app: neither may crash it, and no key
// may name a file outside the storage folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Globals.h"
#include "managers/Storage.h"
#include "platform/sim/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sim::World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::Globals::instance().applySettings(text);
    if (text.empty()) {
        return 0;  // Storage refuses empty keys
    }
    const auto name = app::Storage::fileName(text);
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name == "." || name == ".." || name.size() < 5 ||
        name.compare(name.size() - 4, 4, ".dat") != 0) {
        std::abort();
    }
    return 0;
}
