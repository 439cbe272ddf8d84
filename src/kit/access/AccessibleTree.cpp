/*
 * Builds a flat list of accessible elements from the display tree and answers searches over it.
 * build() puts the stage at index 0, then walk() goes down depth first, narrowing the visible area
 * at each clip and linking elements by index. Objects without a role add no element but pass their
 * parent's index on to their children. The indexes handed out by the searches hold only until the
 * next build(), which starts the list afresh.
 */
#include "AccessibleTree.h"

#include <algorithm>

#include "kit/DisplayObjectContainer.h"
#include "kit/PopUpManager.h"
#include "kit/Stage.h"
#include "kit/access/Accessible.h"
#include "kit/access/AccessibleDescription.h"

namespace kit::access {

namespace {

// Two boxes on one line of reading: their heights overlap by half of the smaller one.
bool onOneLine(const Rectangle& a, const Rectangle& b) {
    // A box from 0 to 20 and one from 12 to 52 overlap by 8, less than half of 20, so they are on
    // two lines; were the second to start at 10, they would share one.
    const double overlap = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return overlap > 0 && overlap >= std::min(a.height, b.height) / 2;
}

bool readsBefore(const Rectangle& a, const Rectangle& b) {
    // Both comparisons are strict, so of two boxes at the same place neither reads before the
    // other.
    if (onOneLine(a, b)) {
        return a.x < b.x;
    }
    return a.y < b.y;
}

// The box is kept beside the object so that sorting computes the bounds once per child.
struct Placed {
    const DisplayObject* object;
    Rectangle box;
};

// The visible children of `object` in reading order. An insertion sort: the "one line" rule
// is no strict weak order, and this sort stays sound with any comparison.
std::vector<Placed> childrenInReadingOrder(const DisplayObject& object) {
    std::vector<Placed> out;
    auto* container = const_cast<DisplayObject&>(object).asContainer();
    if (!container) {
        return out;
    }
    const std::vector<DisplayObject*>& visible = container->visibleChildren();
    out.reserve(visible.size());
    for (const DisplayObject* child : visible) {
        if (child->alpha() <= 0) {
            continue;
        }
        Placed placed{child, child->bounds(nullptr)};
        std::size_t at = out.size();
        // Moves up past the boxes this one precedes and stops at the first it doesn't, so children
        // that tie keep their display order.
        while (at > 0 && readsBefore(placed.box, out[at - 1].box)) {
            --at;
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), placed);
    }
    return out;
}

// The control speaks first and the app's settings go on top; in the other order the defaults would
// overwrite the app's words.
AccessibleDescription describe(const DisplayObject& object) {
    AccessibleDescription description;
    object.describeAccessible(description);
    if (const Accessible* settings = object.accessibleSettings()) {
        settings->apply(description);
    }
    return description;
}

// The clip rectangle is in the object's own coordinates, so it is transformed to those of the area
// before the two are intersected. Without a clip the area comes back unchanged.
Rectangle clipped(const DisplayObject& object, Rectangle area) {
    if (const auto& clip = object.clipRect()) {
        area = area.intersection(object.transformationMatrixTo(nullptr).transformRect(*clip));
    }
    return area;
}

// A text as one line to read: line breaks become pauses (a comma, unless the line ends in a
// mark of its own), runs of blanks one blank.
std::string readable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool pendingBreak = false;
    bool pendingBlank = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            // Breaks and blanks are only noted here and written before the next visible character,
            // so leading and trailing ones vanish and "\r\n" counts as one break.
            pendingBreak = !out.empty();
            continue;
        }
        if (c == ' ' || c == '\t') {
            pendingBlank = !out.empty();
            continue;
        }
        // A break outranks blanks around it: "Milk \n 2 l" becomes "Milk, 2 l", and "Total:\n5"
        // becomes "Total: 5".
        if (pendingBreak) {
            const char last = out.back();
            const bool marked = last == ',' || last == '.' || last == ';' || last == ':' ||
                                last == '!' || last == '?';
            out += marked ? " " : ", ";
        } else if (pendingBlank) {
            out += ' ';
        }
        pendingBreak = false;
        pendingBlank = false;
        out += c;
    }
    return out;
}

void appendName(std::string& into, const std::string& name) {
    if (name.empty()) {
        return;
    }
    if (!into.empty()) {
        into += ", ";
    }
    into += name;
}

}  // namespace

// What stays the same through one whole walk, while the area and the parent index change from
// level to level.
struct AccessibleTree::Walk {
    const DisplayObject* focused = nullptr;
    const IdSource* nextId = nullptr;
};

// The root keeps id 0, which on other objects means that no id was given yet. Nodes hold bare
// pointers into the display tree, so the result must be rebuilt once that tree changes.
void AccessibleTree::build(const Stage& stage, const DisplayObject* focused,
                           const IdSource& nextId) {
    mNodes.clear();
    AccessibleNode root;
    root.object = const_cast<Stage*>(&stage);
    root.role = AccessibleRole::Application;
    root.rect = stage.localBounds();
    mNodes.push_back(std::move(root));
    Walk walk{focused, &nextId};
    const Rectangle area = stage.localBounds();
    const PopUpManager* layer = PopUpManager::findOnStage(stage);
    const DisplayObject* modal = layer ? layer->topModalPopUp() : nullptr;
    // With no modal pop-up the whole stage is walked in reading order.
    if (!modal) {
        for (const Placed& child : childrenInReadingOrder(stage)) {
            this->walk(walk, *child.object, area, 0);
        }
        return;
    }
    // Only the modal pop-up and what lies above it can be reached.
    bool above = false;
    for (std::size_t i = 0; i < layer->numChildren(); ++i) {
        const DisplayObject* child = layer->getChildAt(i);
        // Once the modal pop-up is met, the flag stays true for the children after it; these are
        // taken in the layer's child order, not in reading order.
        above = above || child == modal;
        if (above && layer->isPopUp(child)) {
            this->walk(walk, *child, area, 0);
        }
    }
}

// Adds the object and what lies below it under `parent`. The area comes by value, so a clip
// narrows it for this branch and not for the siblings.
void AccessibleTree::walk(Walk& walk, const DisplayObject& object, Rectangle area, int parent) {
    // Pop-ups above a modal one come straight from the layer's child list, so their visibility has
    // to be tested here.
    if (!object.visible() || object.alpha() <= 0) {
        return;
    }
    area = clipped(object, area);
    AccessibleDescription description = describe(object);
    const auto* layer = dynamic_cast<const PopUpManager*>(object.parent());
    if (layer) {
        if (!layer->isPopUp(&object)) {
            return;  // a modal pop-up's overlay
        }
        // Without a role the pop-up would be transparent and there would be no element to carry
        // STATE_MODAL.
        if (description.role == AccessibleRole::None) {
            description.role = AccessibleRole::Dialog;
        }
        if (layer->isModalPopUp(&object)) {
            description.states |= STATE_MODAL;
        }
    }
    if (description.hidden) {
        return;
    }
    // Children of a transparent object hang on the nearest element above, hence `parent` is passed
    // on unchanged. An empty area ends the branch, as nothing in it can show.
    if (description.role == AccessibleRole::None) {
        if (area.isEmpty()) {
            return;
        }
        for (const Placed& child : childrenInReadingOrder(object)) {
            this->walk(walk, *child.object, area, parent);
        }
        return;
    }
    const Rectangle whole = object.bounds(nullptr);
    const Rectangle shows = whole.intersection(area);
    const bool offscreen = shows.isEmpty() || area.isEmpty();
    const bool focused = &object == walk.focused;
    // The focused element stays in the tree even when scrolled out of view, so the focus isn't
    // lost by scrolling alone.
    if (offscreen && !focused) {
        return;
    }
    if (description.nameFromContent && description.name.empty()) {
        collectNames(object, area, description.name);
    }
    auto& settings = const_cast<DisplayObject&>(object).accessible();
    // The id is kept with the object's settings, so an element has the same id in the next build,
    // and reports can be matched by it. Objects that never become elements use none up.
    if (settings.id() == 0) {
        settings.setId((*walk.nextId)());
    }
    AccessibleNode node;
    node.id = settings.id();
    node.object = const_cast<DisplayObject*>(&object);
    node.role = description.role;
    node.name = readable(description.name);
    node.value = std::move(description.value);
    node.description = readable(description.description);
    node.states = description.states;
    node.pressable = description.pressable;
    node.live = description.live;
    if (description.pressable || description.focusable) {
        node.states |= STATE_FOCUSABLE;
    }
    if (offscreen) {
        node.states |= STATE_OFFSCREEN;
    }
    if (focused) {
        node.states |= STATE_FOCUSED;
    }
    node.rect = offscreen ? whole : shows;
    node.parent = parent;
    // The index is taken before the push, and the parent is looked up by index after it, because
    // push_back may move the nodes and leave references to them dangling.
    const int index = static_cast<int>(mNodes.size());
    mNodes.push_back(std::move(node));
    mNodes[static_cast<std::size_t>(parent)].children.push_back(index);
    // An offscreen element is here only for its focus, so nothing below it is added.
    if (description.readAsOne || offscreen) {
        return;
    }
    for (const Placed& child : childrenInReadingOrder(object)) {
        this->walk(walk, *child.object, area, index);
    }
}

// Joins the names found below `object` in reading order. A named child gives its name and its
// subtree is skipped; a nameless one is searched further. A row with "Milk" and a plain container
// holding "2 l" is named "Milk, 2 l". Hidden children are left out with all below them.
void AccessibleTree::collectNames(const DisplayObject& object, Rectangle area,
                                  std::string& into) const {
    // The whole element is named, also the part of it a scroller cuts off.
    for (const Placed& child : childrenInReadingOrder(object)) {
        const Rectangle inside = clipped(*child.object, area);
        AccessibleDescription description = describe(*child.object);
        if (description.hidden) {
            continue;
        }
        if (description.nameFromContent && description.name.empty()) {
            collectNames(*child.object, inside, description.name);
        }
        if (!description.name.empty()) {
            appendName(into, description.name);
            continue;
        }
        collectNames(*child.object, inside, into);
    }
}

int AccessibleTree::indexOf(const DisplayObject* object) const {
    for (std::size_t i = 0; i < mNodes.size(); ++i) {
        if (mNodes[i].object == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Id 0 finds the root, as build() leaves its id at the default.
int AccessibleTree::indexOfId(std::uint64_t id) const {
    for (std::size_t i = 0; i < mNodes.size(); ++i) {
        if (mNodes[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<int> AccessibleTree::readingOrder() const {
    std::vector<int> out;
    if (!mNodes.empty()) {
        out.reserve(mNodes.size());
        appendReadingOrder(0, out);
    }
    return out;
}

// An element comes before its children, and each child's subtree is finished before the next child
// starts.
void AccessibleTree::appendReadingOrder(int index, std::vector<int>& out) const {
    out.push_back(index);
    for (int child : mNodes[static_cast<std::size_t>(index)].children) {
        appendReadingOrder(child, out);
    }
}

// The name may be any part of the element's name, case included, and role None accepts every role.
// An empty name therefore finds the first element of the role; the root is never returned.
int AccessibleTree::find(std::string_view name, AccessibleRole role) const {
    for (int index : readingOrder()) {
        const AccessibleNode& node = mNodes[static_cast<std::size_t>(index)];
        if ((role == AccessibleRole::None || node.role == role) &&
            node.name.find(name) != std::string::npos && index != 0) {
            return index;
        }
    }
    return -1;
}

// The search includes the starting element itself, so a heading asked for a heading returns its
// own index. An index outside the list gives -1.
int AccessibleTree::findBelow(int index, AccessibleRole role) const {
    if (index < 0 || static_cast<std::size_t>(index) >= mNodes.size()) {
        return -1;
    }
    std::vector<int> order;
    appendReadingOrder(index, order);
    for (int candidate : order) {
        if (mNodes[static_cast<std::size_t>(candidate)].role == role) {
            return candidate;
        }
    }
    return -1;
}

}  // namespace kit::access
