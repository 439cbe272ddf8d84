#pragma once

// KIT_ASSERT(condition, message): a caller misused the kit (a null child, a foreign child, an
// unknown screen id, ...). Builds without NDEBUG (the asan and debug presets) stop right there
// with the message, so the fault shows where it was made; release builds compile the check
// out and the kit goes on as it always did, ignoring the call. Runtime failures (network,
// replies, files) are no misuse: they are logged, never asserted.

#ifdef NDEBUG
#define KIT_ASSERT(condition, message) static_cast<void>(0)
#else
#define KIT_ASSERT(condition, message)  \
    ((condition) ? static_cast<void>(0) \
                 : ::kit::assertFailed(#condition, message, __FILE__, __LINE__))
#endif

namespace kit {

#ifdef NDEBUG
inline constexpr bool ASSERTS_ENABLED = false;
#else
inline constexpr bool ASSERTS_ENABLED = true;
#endif

[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file,
                               int line);

}  // namespace kit
