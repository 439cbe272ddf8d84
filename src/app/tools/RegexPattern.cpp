/*
 * Compiles a pattern once and reports its matches in a subject through a callback. A pattern that
 * does not compile is logged and leaves mCode null, after which forEachMatch finds nothing. Each
 * Match only points into match data that the next search overwrites, so it must not be kept after
 * the callback returns.
 */
#include "tools/RegexPattern.h"

#include <memory>

#include "Log.h"

namespace app {

RegexPattern::RegexPattern(std::string_view pattern, std::uint32_t options) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    mCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                          options | PCRE2_UTF, &error, &errorOffset, nullptr);
    if (!mCode) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        Log::error("Pattern does not compile: " + std::string(reinterpret_cast<char*>(message)),
                   LogSource("RegexPattern"));
    }
}

RegexPattern::~RegexPattern() {
    pcre2_code_free(mCode);
}

RegexPattern::Span RegexPattern::Match::group(std::uint32_t number) const {
    // Offsets lie in pairs, group 2 at indexes 4 and 5, and group 0 is the whole match.
    if (number >= mCount || mOvector[2 * number] == PCRE2_UNSET) {
        return std::nullopt;
    }
    return std::make_pair(std::size_t(mOvector[2 * number]), std::size_t(mOvector[2 * number + 1]));
}

RegexPattern::Span RegexPattern::Match::group(const char* name) const {
    int number =
        pcre2_substring_number_from_name(mPattern.mCode, reinterpret_cast<PCRE2_SPTR>(name));
    // An unknown name gives a negative number and so nullopt.
    return number < 0 ? std::nullopt : group(static_cast<std::uint32_t>(number));
}

void RegexPattern::forEachMatch(std::string_view subject,
                                const std::function<void(const Match&)>& onMatch) const {
    if (!mCode) {
        return;
    }
    std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
        pcre2_match_data_create_from_pattern(mCode, nullptr), pcre2_match_data_free);
    if (!data) {
        return;
    }
    auto subjectStart = reinterpret_cast<PCRE2_SPTR>(subject.data());
    PCRE2_SIZE at = 0;
    // The end itself is included, so that a pattern such as "a*" can still match empty there.
    while (at <= subject.size()) {
        // The whole subject is passed with a start offset, not a cut piece, so lookbehinds and ^
        // see the text before `at`.
        int rc = pcre2_match(mCode, subjectStart, subject.size(), at, 0, data.get(), nullptr);
        if (rc < 0) {
            return;  // no further match (or a match limit): stop quietly
        }
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
        Match match(*this, ovector, pcre2_get_ovector_count(data.get()));
        onMatch(match);
        PCRE2_SIZE next = ovector[1];
        if (next == ovector[0]) {
            // An empty match: step over one whole UTF-8 character.
            ++next;
            // Continuation bytes have the form 10xxxxxx; a search must not start on one. Without
            // the step over an empty match the loop would find it again forever.
            while (next < subject.size() && (std::uint8_t(subject[next]) & 0xC0) == 0x80) {
                ++next;
            }
        }
        at = next;
    }
}

}  // namespace app
