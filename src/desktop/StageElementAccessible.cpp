/*
 * Presents one element of the kit's tree to Qt as an accessible interface. An object holds just
 * the bridge and the element's id, and each question from Qt looks the node up again, so the
 * answers follow the tree as it stands. Once the element has left the tree, the lookups give empty
 * answers and the state is marked invalid. Parents and children are found as indices in the tree
 * and turned into interfaces by the bridge, which also converts positions to the screen and
 * carries out presses.
 */
#include "StageElementAccessible.h"

#include <QWidget>
#include <QWindow>

#include "StageAccessibility.h"
#include "kit/access/Accessibility.h"
#include "kit/access/AccessibleNode.h"

namespace desktop {

namespace {

// Roles without a case of their own, including ones added to the kit later, become a plain
// grouping.
QAccessible::Role qtRole(kit::access::AccessibleRole role) {
    using kit::access::AccessibleRole;
    switch (role) {
        case AccessibleRole::Button:
            return QAccessible::Button;
        case AccessibleRole::StaticText:
            return QAccessible::StaticText;
        case AccessibleRole::Heading:
            return QAccessible::Heading;
        case AccessibleRole::Image:
            return QAccessible::Graphic;
        case AccessibleRole::List:
            return QAccessible::List;
        case AccessibleRole::ListItem:
            return QAccessible::ListItem;
        case AccessibleRole::Dialog:
            return QAccessible::Dialog;
        case AccessibleRole::ProgressBar:
            return QAccessible::ProgressBar;
        case AccessibleRole::Status:
            return QAccessible::StatusBar;
        case AccessibleRole::Application:
            return QAccessible::Client;
        default:
            return QAccessible::Grouping;
    }
}

}  // namespace

// The bridge is kept by reference and must outlive this object; its destructor deletes the
// interfaces it has registered.
StageElementAccessible::StageElementAccessible(StageAccessibility& bridge, std::uint64_t id)
    : mBridge(bridge), mId(id) {}

bool StageElementAccessible::isValid() const {
    return mBridge.node(mId) != nullptr;
}

// Asks the top-level window, because a widget inside it need not have a native window of its own.
// The handle is null until the top-level window has been created.
QWindow* StageElementAccessible::window() const {
    QWidget* view = mBridge.view();
    return view && view->window() ? view->window()->windowHandle() : nullptr;
}

QAccessibleInterface* StageElementAccessible::parent() const {
    const auto* node = mBridge.node(mId);
    kit::access::Accessibility* access = mBridge.accessibility();
    // A parent index of 0 or below leads to the view's interface, so the node at index 0 is never
    // handed out as a parent. An element that is gone also answers with the view.
    if (!node || !access || node->parent <= 0) {
        return mBridge.viewInterface();
    }
    return mBridge.interfaceFor(access->tree().nodes()[static_cast<std::size_t>(node->parent)].id);
}

int StageElementAccessible::childCount() const {
    const auto* node = mBridge.node(mId);
    return node ? static_cast<int>(node->children.size()) : 0;
}

QAccessibleInterface* StageElementAccessible::child(int index) const {
    const auto* node = mBridge.node(mId);
    kit::access::Accessibility* access = mBridge.accessibility();
    if (!node || !access || index < 0 || index >= static_cast<int>(node->children.size())) {
        return nullptr;
    }
    // The children are positions in nodes(), not ids. With children {4, 7}, index 1 gives
    // nodes()[7], and that node's id finds the interface.
    const int child = node->children[static_cast<std::size_t>(index)];
    return mBridge.interfaceFor(access->tree().nodes()[static_cast<std::size_t>(child)].id);
}

// The reverse of child(). Elements are compared by id; a null pointer or an interface of another
// class fails the cast and gives -1.
int StageElementAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* element = dynamic_cast<const StageElementAccessible*>(child);
    const auto* node = mBridge.node(mId);
    kit::access::Accessibility* access = mBridge.accessibility();
    if (!element || !node || !access) {
        return -1;
    }
    for (std::size_t i = 0; i < node->children.size(); ++i) {
        if (access->tree().nodes()[static_cast<std::size_t>(node->children[i])].id ==
            element->id()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Takes screen pixels, the same as rect() returns. Going from the last child to the first lets the
// later one win where two overlap. Only direct children are tested, so a deeper element is found
// by asking the result in turn.
QAccessibleInterface* StageElementAccessible::childAt(int x, int y) const {
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* candidate = child(i);
        if (candidate && candidate->rect().contains(x, y)) {
            return candidate;
        }
    }
    return nullptr;
}

// Kinds of text other than these three, such as help or a shortcut, come back empty.
QString StageElementAccessible::text(QAccessible::Text type) const {
    const auto* node = mBridge.node(mId);
    if (!node) {
        return {};
    }
    switch (type) {
        case QAccessible::Name:
            return QString::fromStdString(node->name);
        case QAccessible::Value:
            return QString::fromStdString(node->value);
        case QAccessible::Description:
            return QString::fromStdString(node->description);
        default:
            return {};
    }
}

void StageElementAccessible::setText(QAccessible::Text type, const QString& text) {
    (void)type;
    (void)text;  // the app's texts are its own
}

// In screen pixels, while the node's own rectangle is in stage points. Empty once the element is
// gone.
QRect StageElementAccessible::rect() const {
    const auto* node = mBridge.node(mId);
    if (!node) {
        return {};
    }
    return mBridge.toScreen(node->rect.x, node->rect.y, node->rect.width, node->rect.height);
}

QAccessible::Role StageElementAccessible::role() const {
    const auto* node = mBridge.node(mId);
    return node ? qtRole(node->role) : QAccessible::NoRole;
}

QAccessible::State StageElementAccessible::state() const {
    // Qt starts with all flags off, so whatever is not set below reads as false.
    QAccessible::State state;
    const auto* node = mBridge.node(mId);
    if (!node) {
        state.invalid = true;
        return state;
    }
    using namespace kit::access;
    state.focusable = node->has(STATE_FOCUSABLE);
    state.focused = node->has(STATE_FOCUSED);
    // Follows from the role alone: a list item can be selected whether or not it is at the moment.
    state.selectable = node->role == AccessibleRole::ListItem;
    state.selected = node->has(STATE_SELECTED);
    state.checkable = node->has(STATE_PRESSED);
    state.checked = node->has(STATE_PRESSED);
    state.disabled = node->has(STATE_DISABLED);
    state.busy = node->has(STATE_BUSY);
    state.offscreen = node->has(STATE_OFFSCREEN);
    state.invisible = node->has(STATE_OFFSCREEN);
    state.modal = node->has(STATE_MODAL);
    return state;
}

void* StageElementAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) {
        // The cast matters because the result travels as void*: Qt takes it back as a
        // QAccessibleActionInterface, and a bare this could point to a different base of the
        // object.
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

QStringList StageElementAccessible::actionNames() const {
    const auto* node = mBridge.node(mId);
    QStringList names;
    // A disabled element does not offer the press, though it may still offer the focus.
    if (node && node->pressable && !node->has(kit::access::STATE_DISABLED)) {
        names << pressAction();
    }
    if (node && node->isFocusable()) {
        names << setFocusAction();
    }
    return names;
}

// The two actions differ in timing: a press is queued by the bridge and runs later from the loop,
// while the focus is set within this call. Other action names are ignored.
void StageElementAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        mBridge.press(mId);
        return;
    }
    if (actionName == setFocusAction()) {
        const auto* node = mBridge.node(mId);
        if (kit::access::Accessibility* access = mBridge.accessibility(); access && node) {
            access->setFocus(node->object, true);
        }
    }
}

// These are the keys the command line's help text gives for pressing, so the two should change
// together. The focus action has no key here.
QStringList StageElementAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) {
        return {QStringLiteral("Return"), QStringLiteral("Space")};
    }
    return {};
}

}  // namespace desktop
