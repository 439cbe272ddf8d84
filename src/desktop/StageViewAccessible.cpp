/*
 * Presents the root node's children as the accessible children of the view widget. Each query
 * reads the bridge's tree afresh, and the bridge supplies the interface objects by element id.
 * With no root node there are no children.
 */
#include "StageViewAccessible.h"

#include "StageAccessibility.h"
#include "StageElementAccessible.h"
#include "kit/access/Accessibility.h"
#include "kit/access/AccessibleNode.h"

namespace desktop {

StageViewAccessible::StageViewAccessible(QWidget* view, StageAccessibility& bridge)
    : QAccessibleWidget(view, QAccessible::Client), mBridge(bridge) {}

int StageViewAccessible::childCount() const {
    const auto* root = mBridge.rootNode();
    return root ? static_cast<int>(root->children.size()) : 0;
}

QAccessibleInterface* StageViewAccessible::child(int index) const {
    const auto* root = mBridge.rootNode();
    kit::access::Accessibility* access = mBridge.accessibility();
    if (!root || !access || index < 0 || index >= static_cast<int>(root->children.size())) {
        return nullptr;
    }
    // The root lists its children as positions in the tree's node array, so the node is looked up
    // there to get the id that the bridge needs.
    const int node = root->children[static_cast<std::size_t>(index)];
    return mBridge.interfaceFor(access->tree().nodes()[static_cast<std::size_t>(node)].id);
}

// Compares pointers, so it relies on the bridge returning the same object for the same id. A null
// or foreign interface gives -1.
int StageViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* element = dynamic_cast<const StageElementAccessible*>(child);
    const int count = childCount();
    for (int i = 0; element && i < count; ++i) {
        if (this->child(i) == child) {
            return i;
        }
    }
    return -1;
}

// Goes from the last child to the first, so the later one wins where two overlap. It stops at the
// top elements and does not look inside them.
QAccessibleInterface* StageViewAccessible::childAt(int x, int y) const {
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* candidate = child(i);
        if (candidate && candidate->rect().contains(x, y)) {
            return candidate;
        }
    }
    return nullptr;
}

QAccessibleInterface* StageViewAccessible::focusChild() const {
    kit::access::Accessibility* access = mBridge.accessibility();
    // Id 0 stands for no focus, and is also used when there is no accessibility object.
    const std::uint64_t id = access ? access->focusId() : 0;
    return id != 0 ? mBridge.interfaceFor(id) : nullptr;
}

QString StageViewAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Name) {
        return QStringLiteral("Velantis");
    }
    return QAccessibleWidget::text(type);
}

}  // namespace desktop
