/*
 * Reports a failed check on stderr, flushing before abort(), which need not flush streams.
 */
#include "Assert.h"

#include <cstdio>
#include <cstdlib>

namespace kit {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: kit misuse: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace kit
