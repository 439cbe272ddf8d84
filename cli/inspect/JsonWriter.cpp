/*
 * Output grows in one string, while mFirst holds a flag for each open container and its size gives
 * the depth. Keys and values pass through beforeValue, which writes the comma and line break they
 * need; key sets mAfterKey so that its value stays on the same line. Begin and end calls must pair
 * up, because the end calls read the top of mFirst unchecked.
 */
#include "JsonWriter.h"

#include <cstdio>

namespace inspect {

void JsonWriter::flush() {
    // Without a sink nothing happens, and the text stays available through text().
    if (mSink) {
        mSink->write(mOut.data(), static_cast<std::streamsize>(mOut.size()));
        mOut.clear();
    }
}

void JsonWriter::newline() {
    // The buffer is checked between entries, so one long string can take it past FLUSH_BYTES.
    flushWhenFull();
    mOut += '\n';
    mOut.append(mFirst.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    if (mAfterKey) {
        mAfterKey = false;
        return;
    }
    if (mFirst.empty()) {
        return;
    }
    if (!mFirst.back()) {
        mOut += ',';
    }
    mFirst.back() = false;
    newline();
}

void JsonWriter::beginObject() {
    beforeValue();
    mOut += '{';
    mFirst.push_back(true);
}

void JsonWriter::endObject() {
    const bool empty = mFirst.back();
    // Popped before newline() so that the brace is indented like the line that opened the object.
    // An empty object stays "{}".
    mFirst.pop_back();
    if (!empty) {
        newline();
    }
    mOut += '}';
}

void JsonWriter::beginArray() {
    beforeValue();
    mOut += '[';
    mFirst.push_back(true);
}

void JsonWriter::endArray() {
    const bool empty = mFirst.back();
    mFirst.pop_back();
    if (!empty) {
        newline();
    }
    mOut += ']';
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    writeString(name);
    mOut += ": ";
    mAfterKey = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    writeString(text);
}

void JsonWriter::writeString(std::string_view text) {
    mOut += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control characters below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                mOut += "\\\"";
                break;
            case '\\':
                mOut += "\\\\";
                break;
            case '\n':
                mOut += "\\n";
                break;
            case '\r':
                mOut += "\\r";
                break;
            case '\t':
                mOut += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                    mOut += escape;
                } else {
                    mOut += c;
                }
        }
    }
    mOut += '"';
}

void JsonWriter::value(const std::optional<std::string>& text) {
    if (text) {
        value(std::string_view(*text));
    } else {
        null();
    }
}

void JsonWriter::value(std::int64_t number) {
    beforeValue();
    mOut += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    mOut += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    mOut += "null";
}

}  // namespace inspect
