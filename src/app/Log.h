#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace app {

// A source object's text form: "[object ClassName]". An object's class name is found only when
// a line is written, so that a source costs nothing while logging is off.
class LogSource {
public:
    LogSource() = default;
    LogSource(std::nullptr_t) {}  // NOLINT: no source
    // A class-level source with no object ("Storage").
    explicit LogSource(const char* className) : mName(className), mNamed(true) {}
    explicit LogSource(std::string className) : mName(std::move(className)), mNamed(true) {}
    template <typename T>
    LogSource(const T* object) : mType(object ? &typeid(*object) : nullptr) {}  // NOLINT

    bool empty() const { return !mType && !mNamed; }
    // "[object ClassName]", or empty without a source.
    std::string text() const;
    // Appends the class name alone (an object's without its namespaces) to `out`, through
    // `append` (the logger escapes it).
    void appendName(std::string& out, void (*append)(std::string&, std::string_view)) const;

private:
    const std::type_info* mType = nullptr;
    std::string mName;
    bool mNamed = false;
};

// The console logger. Writes only when the runtime is a debug build; one line per call:
// level word, source text form (when given), message, separated by single spaces. Control
// characters in the texts are written as escapes (\n, \r, \t, \xHH), so that every call
// stays one line whatever a reply put into its text.
class Log {
public:
    static void assertion(std::string_view message, const LogSource& source = {});
    static void info(std::string_view message, const LogSource& source = {});
    static void warning(std::string_view message, const LogSource& source = {});
    static void error(std::string_view message, const LogSource& source = {});
    static void exception(const std::exception& error, const LogSource& source = {});
    static void exception(std::string_view error, const LogSource& source = {});

    static std::string formatLine(std::string_view level, const LogSource& source,
                                  std::string_view message);

    // How much of a reply a line may quote: a reply can be megabytes long.
    static constexpr std::size_t QUOTE_LIMIT = 200;
    // `text` cut to QUOTE_LIMIT characters (whole UTF-8 sequences), "…" marking a cut.
    static std::string quote(std::string_view text);

private:
    static void appendEscaped(std::string& line, std::string_view text);
    static void write(std::string_view level, const LogSource& source, std::string_view message);
};

}  // namespace app
