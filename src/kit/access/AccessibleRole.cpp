/*
 * Translates between roles and their lower-case words through one table that both directions
 * search from the top, so a word written for a role reads back as the same role.
 */
#include "AccessibleRole.h"

#include <array>
#include <utility>

namespace kit::access {

namespace {

// A role needs its row here: without one, roleName() answers "none" and roleFromName() can't
// return it.
constexpr std::array<std::pair<AccessibleRole, std::string_view>, 12> NAMES{{
    {AccessibleRole::None, "none"},
    {AccessibleRole::Application, "application"},
    {AccessibleRole::Group, "group"},
    {AccessibleRole::Button, "button"},
    {AccessibleRole::StaticText, "statictext"},
    {AccessibleRole::Heading, "heading"},
    {AccessibleRole::Image, "image"},
    {AccessibleRole::List, "list"},
    {AccessibleRole::ListItem, "listitem"},
    {AccessibleRole::Dialog, "dialog"},
    {AccessibleRole::ProgressBar, "progressbar"},
    {AccessibleRole::Status, "status"},
}};

}  // namespace

std::string_view roleName(AccessibleRole role) {
    for (const auto& [value, name] : NAMES) {
        if (value == role) {
            return name;
        }
    }
    return "none";
}

// The match is exact, case included: "button" gives Button, while "Button" gives None, the same
// answer as for the word "none".
AccessibleRole roleFromName(std::string_view name) {
    for (const auto& [value, word] : NAMES) {
        if (word == name) {
            return value;
        }
    }
    return AccessibleRole::None;
}

}  // namespace kit::access
