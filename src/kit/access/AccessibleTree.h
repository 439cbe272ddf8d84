#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "kit/Geometry.h"
#include "kit/access/AccessibleNode.h"

namespace kit {
class DisplayObject;
class Stage;
}  // namespace kit

namespace kit::access {

// The accessible tree of a stage, derived from its display tree: the described objects that
// show, in reading order (top to bottom, then left to right, among the children of each
// object), with the stage as the root (node 0). Transparent objects (no role) lend their
// children to the nearest described ancestor. Out of the tree: invisible and hidden objects
// with everything below them, what lies wholly outside the stage or outside the clip of an
// object above it (except the focused object, which stays, flagged offscreen), the insides
// of an element read as one, and everything below the highest modal pop-up.
class AccessibleTree {
public:
    using IdSource = std::function<std::uint64_t()>;

    // Builds the tree of `stage` as it stands; `focused` (may be null) gets the focused
    // state. New elements take their ids from `nextId`.
    void build(const Stage& stage, const DisplayObject* focused, const IdSource& nextId);

    const std::vector<AccessibleNode>& nodes() const { return mNodes; }
    bool empty() const { return mNodes.empty(); }
    const AccessibleNode& root() const { return mNodes.front(); }
    // The index of the node of an object or of an id, or -1.
    int indexOf(const DisplayObject* object) const;
    int indexOfId(std::uint64_t id) const;
    // Every node in reading order (depth first).
    std::vector<int> readingOrder() const;
    // The first node in reading order whose name holds `name` and, unless None, of `role`;
    // -1 when there is none.
    int find(std::string_view name, AccessibleRole role = AccessibleRole::None) const;
    // The first node of `role` at or below `index`, in reading order; -1 when there is none.
    int findBelow(int index, AccessibleRole role) const;

private:
    struct Walk;

    void walk(Walk& walk, const DisplayObject& object, Rectangle area, int parent);
    void collectNames(const DisplayObject& object, Rectangle area, std::string& into) const;
    void appendReadingOrder(int index, std::vector<int>& out) const;

    std::vector<AccessibleNode> mNodes;
};

}  // namespace kit::access
