/*
 * Writes the accessible tree as JSON. accessibilityJson() starts nodeJson() at node 0 and the
 * recursion follows the child indexes through the tree's flat node list, so the output nests as
 * the tree does. The focus, its ring and the announcements are put beside the tree, not inside it.
 */
#include "AccessibilityDump.h"

#include <cmath>
#include <string>
#include <utility>

#include "kit/access/Accessibility.h"

namespace velantis_sim {

namespace {

// The names come in the order of the table, whatever the order of the bits; no state set gives an
// empty array, not null.
nlohmann::json statesJson(kit::access::AccessibleStates states) {
    static const std::pair<kit::access::AccessibleStates, const char*> NAMES[] = {
        {kit::access::STATE_SELECTED, "selected"},   {kit::access::STATE_PRESSED, "pressed"},
        {kit::access::STATE_DISABLED, "disabled"},   {kit::access::STATE_BUSY, "busy"},
        {kit::access::STATE_OFFSCREEN, "offscreen"}, {kit::access::STATE_FOCUSED, "focused"},
        {kit::access::STATE_FOCUSABLE, "focusable"}, {kit::access::STATE_MODAL, "modal"},
    };
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [state, name] : NAMES) {
        if ((states & state) != 0) {
            out.push_back(name);
        }
    }
    return out;
}

// Keeps one decimal: 12.34 becomes 123.4, is rounded to 123 and gives 12.3.
double rounded(double value) {
    return std::round(value * 10) / 10;
}

// `index` must be a valid position in tree.nodes(), as it is not checked here. The recursion ends
// at nodes without children.
nlohmann::json nodeJson(const kit::access::AccessibleTree& tree, int index) {
    const kit::access::AccessibleNode& node = tree.nodes()[static_cast<std::size_t>(index)];
    nlohmann::json out = {
        {"id", node.id},
        {"role", std::string(kit::access::roleName(node.role))},
        {"name", node.name},
        {"states", statesJson(node.states)},
        {"rect",
         {{"x", rounded(node.rect.x)},
          {"y", rounded(node.rect.y)},
          {"width", rounded(node.rect.width)},
          {"height", rounded(node.rect.height)}}},
        {"actions", node.pressable ? nlohmann::json::array({"press"}) : nlohmann::json::array()},
    };
    // Value, description, live and children are left out when there is nothing to tell, so a
    // reader must test for the key first.
    if (!node.value.empty()) {
        out["value"] = node.value;
    }
    if (!node.description.empty()) {
        out["description"] = node.description;
    }
    if (node.live != kit::access::LivePoliteness::Off) {
        out["live"] = "polite";
    }
    if (!node.children.empty()) {
        nlohmann::json children = nlohmann::json::array();
        for (int child : node.children) {
            children.push_back(nodeJson(tree, child));
        }
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace

nlohmann::json accessibilityJson(kit::access::Accessibility& accessibility) {
    const kit::access::AccessibleTree& tree = accessibility.tree();
    nlohmann::json announcements = nlohmann::json::array();
    for (const auto& told : accessibility.announcements()) {
        announcements.push_back({{"text", told.text}, {"atMs", told.atMs}});
    }
    // An id of 0 stands for no focus and is written as null, as is an empty tree.
    const std::uint64_t focus = accessibility.focusId();
    return {{"tree", tree.empty() ? nlohmann::json() : nodeJson(tree, 0)},
            {"focus", focus == 0 ? nlohmann::json() : nlohmann::json(focus)},
            {"focusRing", accessibility.isRingVisible()},
            {"announcements", std::move(announcements)}};
}

}  // namespace velantis_sim
