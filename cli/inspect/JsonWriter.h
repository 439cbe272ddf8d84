/*
 * Offers a value overload for each kind of data, so that field can pass on whatever type it is
 * given and let overload resolution pick the JSON form. The text is complete only once the opened
 * containers are closed.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inspect {

// A small streaming JSON writer with two-space indentation; it inserts commas itself.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);

    void value(std::string_view text);
    // Without this overload a string literal would convert to bool and be written as true.
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(const std::optional<std::string>& text);
    void value(std::int64_t number);
    // Without this overload an int would be ambiguous between the 64-bit and the bool version.
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(bool flag);
    void null();

    template <typename T>
    void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    const std::string& text() const { return mOut; }

private:
    void beforeValue();
    void writeString(std::string_view text);
    void newline();

    std::string mOut;
    std::vector<bool> mFirst;  // per open container: nothing written yet
    bool mAfterKey = false;
};

}  // namespace inspect
