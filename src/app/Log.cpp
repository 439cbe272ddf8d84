#include "Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "managers/Environment.h"

namespace app {

std::string LogSource::className(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // The class name alone, as the app's own objects call themselves.
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

std::string Log::formatLine(std::string_view level, const LogSource& source,
                            std::string_view message) {
    std::string line(level);
    if (!source.text().empty()) {
        line += ' ';
        line += source.text();
    }
    line += ' ';
    line += message;
    return line;
}

void Log::write(std::string_view level, const LogSource& source, std::string_view message) {
    auto* platform = Environment::platform();
    if (!platform || !platform->application || !platform->application->isDebugBuild()) {
        return;
    }
    platform->application->trace(formatLine(level, source, message));
}

void Log::assertion(std::string_view message, const LogSource& source) {
    write("ASSERTION", source, message);
}
void Log::info(std::string_view message, const LogSource& source) {
    write("INFO", source, message);
}
void Log::warning(std::string_view message, const LogSource& source) {
    write("WARNING", source, message);
}
void Log::error(std::string_view message, const LogSource& source) {
    write("ERROR", source, message);
}
void Log::exception(const std::exception& error, const LogSource& source) {
    write("EXCEPTION", source, error.what());
}
void Log::exception(std::string_view error, const LogSource& source) {
    write("EXCEPTION", source, error);
}

}  // namespace app
