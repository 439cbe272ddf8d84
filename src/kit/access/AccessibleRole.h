#pragma once

#include <cstdint>
#include <string_view>

namespace kit::access {

// What an element of the accessible tree is to assistive technology. None makes an object
// transparent: its children are read as children of its nearest described ancestor.
enum class AccessibleRole : std::uint8_t {
    None,
    Application,
    Group,
    Button,
    StaticText,
    Heading,
    Image,
    List,
    ListItem,
    Dialog,
    ProgressBar,
    Status,
};

// The lower-case word tools and scripts use ("button", "listitem", ...).
std::string_view roleName(AccessibleRole role);
// The role of a word, or None when it names none.
AccessibleRole roleFromName(std::string_view name);

// Element states, as bits.
using AccessibleStates = std::uint32_t;
inline constexpr AccessibleStates STATE_SELECTED = 1u << 0;
inline constexpr AccessibleStates STATE_PRESSED = 1u << 1;
inline constexpr AccessibleStates STATE_DISABLED = 1u << 2;
inline constexpr AccessibleStates STATE_BUSY = 1u << 3;
inline constexpr AccessibleStates STATE_OFFSCREEN = 1u << 4;
inline constexpr AccessibleStates STATE_FOCUSED = 1u << 5;
inline constexpr AccessibleStates STATE_FOCUSABLE = 1u << 6;
inline constexpr AccessibleStates STATE_MODAL = 1u << 7;

// How a live region's changes are told: not at all, or when the reader is idle.
enum class LivePoliteness : std::uint8_t { Off, Polite };

}  // namespace kit::access
