#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class FieldType { Any, Text, Array, Int32, Object };

// A member of a parsed reply (of a key sent twice the last), or nullopt (the caller's fallback)
// when `obj` is false-like (null, false, 0, ""), `field` is empty, the member is missing, null or
// the empty text, or it is not of `type`. Int32 takes numbers without a fraction in the signed
// 32-bit range; Object takes any non-null value; Text and Array only their own kinds.
std::optional<simdjson::dom::element> getObjField(simdjson::dom::element obj,
                                                  std::string_view field,
                                                  FieldType type = FieldType::Any);

// The member `key` of `object`, whatever its value; of a key sent twice the last, as a script
// runtime's JSON reader keeps it.
std::optional<simdjson::dom::element> lastMember(simdjson::dom::object object,
                                                 std::string_view key);

// The checks getObjField makes on a member it has found: nullopt when `value` is null, the
// empty text or not of `type`.
std::optional<simdjson::dom::element> usableField(simdjson::dom::element value, FieldType type);

std::string getObjFieldText(simdjson::dom::element obj, std::string_view field,
                            const std::string& fallback = {});
std::int32_t getObjFieldInt(simdjson::dom::element obj, std::string_view field,
                            std::int32_t fallback = 0);

// The value's text form as a script runtime writes it: strings unchanged, numbers as its
// Number-to-text does (whole numbers below 1e21 in plain decimal, others in the shortest form
// that reads back the same, with an exponent beyond 1e21 or below 1e-6), true/false, "null",
// and arrays and objects as compact JSON.
std::string textForm(simdjson::dom::element value);

// The leading base-10 integer of a text (optional white space and sign, then digits; a
// fraction is cut off; no leading number gives 0). Values beyond 32 bits are clamped.
std::int32_t leadingInt(std::string_view text);
// leadingInt of the value's text form; a number of 1e21 or more (written with an exponent) is
// clamped instead of read from its leading digit.
std::int32_t leadingInt(simdjson::dom::element value);

// The leading base-10 integer of a text in 64 bits (same rules as leadingInt), or nullopt when
// the text holds no leading digits at all. Values beyond 64 bits are clamped.
std::optional<std::int64_t> leadingDigits(std::string_view text);
// leadingDigits of the value's text form, with leadingInt's clamp for numbers from 1e21.
std::optional<std::int64_t> leadingDigits(simdjson::dom::element value);

// The whole text read as a script runtime's number conversion reads it (surrounding white
// space allowed, the empty text reads 0, "0x" hexadecimal accepted) and cut to a 32-bit
// integer as its int() does: toward zero, then modulo 2^32. A text that is not a number, or an
// infinite one, gives 0.
std::int32_t wholeNumberInt(std::string_view text);

// Parses a reply with the model's own parser (reused from reply to reply); throws
// std::runtime_error naming simdjson's reason when the text is not JSON. A leading byte order
// mark is skipped, invalid UTF-8 in a value mended (in a member name refused), and numbers
// beyond what the reader takes are read as a script runtime's Number reads them. The element is
// valid until the parser's next parse.
simdjson::dom::element parseReply(simdjson::dom::parser& parser, const std::string& text);

// A text member as an owned string, or nullopt when getObjField finds no text there.
std::optional<std::string> getObjFieldOptText(simdjson::dom::element obj, std::string_view field);

}  // namespace app
