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

void Log::appendEscaped(std::string& line, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            line += "\\x";
            line += HEX[byte >> 4];
            line += HEX[byte & 0xF];
        }
    }
}

std::string Log::formatLine(std::string_view level, const LogSource& source,
                            std::string_view message) {
    std::string line(level);
    if (!source.text().empty()) {
        line += ' ';
        appendEscaped(line, source.text());
    }
    line += ' ';
    // Texts come from replies too: a line break in one must not start a line of its own.
    appendEscaped(line, message);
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
