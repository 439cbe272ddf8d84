#pragma once

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace app {

// A PCRE2 pattern compiled once (UTF-8), searched globally. Offsets are byte offsets.
class RegexPattern {
public:
    // A span of the subject; nullopt for a group that took no part in the match.
    using Span = std::optional<std::pair<std::size_t, std::size_t>>;

    class Match {
    public:
        std::size_t start() const { return mOvector[0]; }
        std::size_t end() const { return mOvector[1]; }
        Span group(std::uint32_t number) const;
        Span group(const char* name) const;
        std::string_view text(std::string_view subject) const {
            return subject.substr(start(), end() - start());
        }

    private:
        friend class RegexPattern;
        Match(const RegexPattern& pattern, const PCRE2_SIZE* ovector, std::uint32_t count)
            : mPattern(pattern), mOvector(ovector), mCount(count) {}
        const RegexPattern& mPattern;
        const PCRE2_SIZE* mOvector;
        std::uint32_t mCount;
    };

    RegexPattern(std::string_view pattern, std::uint32_t options);
    ~RegexPattern();
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;

    bool isValid() const { return mCode != nullptr; }
    // Calls `onMatch` for every non-overlapping match, left to right.
    void forEachMatch(std::string_view subject,
                      const std::function<void(const Match&)>& onMatch) const;

private:
    pcre2_code* mCode = nullptr;
};

}  // namespace app
