#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace app {

// A source object's text form: "[object ClassName]".
class LogSource {
public:
    LogSource() = default;
    LogSource(std::nullptr_t) {}  // NOLINT: no source
    // A class-level source with no object ("Storage").
    explicit LogSource(const char* className) : LogSource(std::string(className)) {}
    explicit LogSource(std::string className) : mText("[object " + std::move(className) + "]") {}
    template <typename T>
    LogSource(const T* object)
        : LogSource(object ? className(typeid(*object)) : std::string{}) {  // NOLINT
        if (!object) {
            mText.clear();
        }
    }
    const std::string& text() const { return mText; }

private:
    static std::string className(const std::type_info& type);
    std::string mText;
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

private:
    static void appendEscaped(std::string& line, std::string_view text);
    static void write(std::string_view level, const LogSource& source, std::string_view message);
};

}  // namespace app
