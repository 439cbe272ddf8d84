/*
 * Defines one-byte scoped enums for alignment along each axis and for relative sides.
 */
#pragma once

#include <cstdint>

namespace kit {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right, Justify };
enum class VerticalAlign : std::uint8_t { Top, Middle, Bottom, Justify };
enum class RelativePosition : std::uint8_t { Left, Right, Top, Bottom };

}  // namespace kit
