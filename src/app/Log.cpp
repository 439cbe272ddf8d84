/*
 * Turns log calls into single text lines and sends them to the platform's trace output. The level
 * functions differ only in the word they pass to write(), which checks for a platform and a debug
 * build before it has the line formatted. Names and messages both go through the same escaping on
 * their way into the line. Cutting long texts is a separate step that callers make themselves with
 * quote().
 */
#include "Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "managers/Environment.h"

namespace app {

// A source made from a name passes it on unchanged; one made from an object has its class name
// worked out here, on each call.
void LogSource::appendName(std::string& out, void (*append)(std::string&, std::string_view)) const {
    if (!mType) {
        append(out, mName);
        return;
    }
    int status = 0;
    // The demangler returns memory from malloc, so it must be released with free and not with
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mType->name(), nullptr, nullptr, &status), std::free);
    // This view points into the demangled buffer, which therefore has to live until append
    // returns. If demangling fails, the raw type name is used.
    std::string_view name = (status == 0 && demangled) ? demangled.get() : mType->name();
    // The class name alone, as the app's own objects call themselves.
    if (const auto pos = name.rfind("::"); pos != std::string_view::npos) {
        // Skips the two colons as well, so "app::Main" becomes "Main".
        name.remove_prefix(pos + 2);
    }
    append(out, name);
}

std::string LogSource::text() const {
    if (empty()) {
        return {};
    }
    std::string text = "[object ";
    appendName(text, [](std::string& out, std::string_view name) { out += name; });
    return text + "]";
}

void Log::appendEscaped(std::string& line, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : text) {
        // Plain char may be signed, which would make UTF-8 bytes negative and fail the range test.
        // As unsigned they are 0x80 or more and pass through unchanged.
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
            // The high four bits come first: byte 0x1B is written as \x1b.
            line += HEX[byte >> 4];
            line += HEX[byte & 0xF];
        }
    }
}

// A call with level INFO, a Main object and the message "Ready" gives "INFO [object Main] Ready";
// without a source it gives "INFO Ready". The 3 in the reservation covers the two spaces and the
// closing bracket.
std::string Log::formatLine(std::string_view level, const LogSource& source,
                            std::string_view message) {
    constexpr std::string_view OPEN = "[object ";
    constexpr std::size_t ROOM_FOR_A_CLASS_NAME = 48;
    std::string line;
    // One allocation for the line as a rule: escapes and long class names may still grow it.
    line.reserve(level.size() + OPEN.size() + ROOM_FOR_A_CLASS_NAME + message.size() + 3);
    line += level;
    if (!source.empty()) {
        line += ' ';
        line += OPEN;
        source.appendName(line, &Log::appendEscaped);
        line += ']';
    }
    line += ' ';
    // Texts come from replies too: a line break in one must not start a line of its own.
    appendEscaped(line, message);
    return line;
}

void Log::write(std::string_view level, const LogSource& source, std::string_view message) {
    // Logging works before the platform is attached and after it is gone: it is silent then.
    if (!Environment::hasPlatform()) {
        return;
    }
    auto* application = Environment::platform().application;
    // Tested before formatting, so that a build without debugging does not pay for demangling and
    // escaping.
    if (application->isDebugBuild()) {
        application->trace(formatLine(level, source, message));
    }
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

// Counts characters, not bytes: 200 two-byte letters come back whole as 400 bytes, and a 201st is
// replaced by the ellipsis. The limit is tested only while text remains, so a text of exactly the
// limit is not marked as cut.
std::string Log::quote(std::string_view text) {
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size(); ++characters) {
        if (characters == QUOTE_LIMIT) {
            return std::string(text.substr(0, end)) + "\u2026";
        }
        ++end;
        // Continuation bytes have 10 as their top two bits. Taking them along with their lead byte
        // keeps the cut from splitting a character.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return std::string(text);
}

}  // namespace app
