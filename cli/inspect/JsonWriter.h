#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace inspect {

// A small streaming JSON writer with two-space indentation; it inserts commas itself. With a
// sink it hands its text on in pieces, so that a huge result never sits in memory whole.
class JsonWriter {
public:
    // Text beyond this goes on to the sink.
    static constexpr std::size_t FLUSH_BYTES = 64 * 1024;

    JsonWriter() = default;
    explicit JsonWriter(std::ostream& sink) : mSink(&sink) {}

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

    // What is written and not yet handed to the sink (all of it without one).
    const std::string& text() const { return mOut; }
    // Hands the rest to the sink.
    void flush();

private:
    void beforeValue();
    void writeString(std::string_view text);
    void newline();

    void flushWhenFull() {
        if (mSink && mOut.size() >= FLUSH_BYTES) {
            flush();
        }
    }

    std::ostream* mSink = nullptr;
    std::string mOut;
    std::vector<bool> mFirst;  // per open container: nothing written yet
    bool mAfterKey = false;
};

}  // namespace inspect
