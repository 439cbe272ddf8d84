#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Subscription.h"

namespace platform {

// A key event travels through the listeners by priority; a listener may prevent the system's
// default action (the Android back key leaving the app).
class KeyEvent {
public:
    explicit KeyEvent(std::uint32_t keyCode, bool shift = false)
        : mKeyCode(keyCode), mShift(shift) {}
    std::uint32_t keyCode() const { return mKeyCode; }
    bool shiftKey() const { return mShift; }
    bool isDefaultPrevented() const { return mDefaultPrevented; }
    void preventDefault() { mDefaultPrevented = true; }

private:
    std::uint32_t mKeyCode;
    bool mShift = false;
    bool mDefaultPrevented = false;
};

inline constexpr std::uint32_t KEY_BACK = 16777238;
// The keys of a hardware keyboard the app moves its focus with.
inline constexpr std::uint32_t KEY_TAB = 9;
inline constexpr std::uint32_t KEY_ENTER = 13;
inline constexpr std::uint32_t KEY_SPACE = 32;
inline constexpr std::uint32_t KEY_PAGE_UP = 33;
inline constexpr std::uint32_t KEY_PAGE_DOWN = 34;
inline constexpr std::uint32_t KEY_LEFT = 37;
inline constexpr std::uint32_t KEY_UP = 38;
inline constexpr std::uint32_t KEY_RIGHT = 39;
inline constexpr std::uint32_t KEY_DOWN = 40;

// The process and its runtime: language, device facts, foreground state, keys, console.
class NativeApplication {
public:
    virtual ~NativeApplication() = default;

    virtual std::string systemLanguage() const = 0;                   // e.g. "de"
    virtual std::vector<std::string> preferredLanguages() const = 0;  // e.g. {"de-DE", "en-US"}
    virtual std::string manufacturer() const = 0;                     // e.g. "Apple iOS"
    virtual bool isDebugBuild() const = 0;
    // The user's larger-text setting: the factor every text size is set at, 1 (the standard
    // size) to 2.
    virtual double textScale() const = 0;
    virtual int frameRate() const = 0;
    // Frames per second from now on (a web view over the stage needs fewer).
    virtual void setFrameRate(int framesPerSecond) = 0;

    [[nodiscard]] virtual Subscription onActivate(std::function<void()> callback) = 0;
    [[nodiscard]] virtual Subscription onDeactivate(std::function<void()> callback) = 0;
    // Higher priority listeners run first.
    [[nodiscard]] virtual Subscription onKeyDown(std::function<void(KeyEvent&)> callback,
                                                 int priority) = 0;

    // The debug console.
    virtual void trace(const std::string& line) = 0;
};

}  // namespace platform
