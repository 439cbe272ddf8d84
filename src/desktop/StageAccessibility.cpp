/*
 * Connects the kit's accessible tree to Qt's accessibility in both directions. Qt reaches this
 * object through a property on the view, which the static factory reads; from there clients walk
 * the elements through interfaces that are made on demand and kept by element id. In the other
 * direction update() finds the app's accessibility once it exists and subscribes to its events,
 * which the handlers pass on as Qt events. Nodes are looked up by id at each use, because the tree
 * can change between two calls.
 */
#include "StageAccessibility.h"

#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "StageElementAccessible.h"
#include "StageViewAccessible.h"
#include "kit/Stage.h"
#include "kit/access/Accessibility.h"

namespace desktop {

StageAccessibility::StageAccessibility(QWidget& view, std::function<kit::Stage*()> stage)
    : mView(&view), mStage(std::move(stage)) {
    // The factory is a static function and has no other way to this object. The pointer is stored
    // as void* and must be read back as exactly that type.
    view.setProperty(VIEW_PROPERTY, QVariant::fromValue(static_cast<void*>(this)));
    QAccessible::installFactory(&StageAccessibility::factory);
}

StageAccessibility::~StageAccessibility() {
    QAccessible::removeFactory(&StageAccessibility::factory);
    // The view may have been destroyed first, in which case the QPointer is null. Otherwise the
    // property has to go, or the factory would hand out a dangling pointer.
    if (mView) {
        mView->setProperty(VIEW_PROPERTY, QVariant());
    }
    // The element interfaces hold a reference to this object, so they must not outlive it.
    for (const auto& [id, qtId] : mInterfaces) {
        QAccessible::deleteAccessibleInterface(qtId);
    }
}

QAccessibleInterface* StageAccessibility::factory(const QString& key, QObject* object) {
    (void)key;
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    auto* bridge = static_cast<StageAccessibility*>(widget->property(VIEW_PROPERTY).value<void*>());
    // A widget without the property yields a null pointer here, and the nullptr lets Qt go on to
    // its other factories. Qt owns the interface that is returned.
    return bridge ? new StageViewAccessible(widget, *bridge) : nullptr;
}

// Asks for the stage anew each time instead of keeping a pointer, so callers must expect nullptr
// at any call.
kit::access::Accessibility* StageAccessibility::accessibility() const {
    kit::Stage* stage = mStage ? mStage() : nullptr;
    return stage ? stage->accessibilityIfMade() : nullptr;
}

// Costs little per frame: it attaches only when the accessibility differs from the last one.
// mAttached serves for this comparison alone and is never dereferenced.
void StageAccessibility::update() {
    kit::access::Accessibility* current = accessibility();
    if (current && current != mAttached) {
        attach(*current);
    }
}

void StageAccessibility::attach(kit::access::Accessibility& accessibility) {
    mAttached = &accessibility;
    // A client may ask at any time; the tree is kept current from now on.
    accessibility.setActive(true);
    mChange = accessibility.addEventListener(kit::access::Accessibility::EVENT_CHANGE,
                                             [this](kit::Event& event) { onChange(event.data()); });
    mFocus = accessibility.addEventListener(
        kit::access::Accessibility::EVENT_FOCUS, [this](kit::Event& event) {
            // any_cast matches the exact type, so an event that carries anything else is passed
            // over.
            if (const auto* id = std::any_cast<std::uint64_t>(&event.data())) {
                onFocus(*id);
            }
        });
    mAnnouncement = accessibility.addEventListener(
        kit::access::Accessibility::EVENT_ANNOUNCEMENT, [this](kit::Event& event) {
            if (const auto* told = std::any_cast<kit::access::Announcement>(&event.data())) {
                onAnnouncement(told->sourceId);
            }
        });
    // A client may have looked at the view before there was a tree; this tells it to read the
    // children again.
    if (QAccessibleInterface* root = viewInterface()) {
        QAccessibleEvent reorder(root, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

// The result points into the tree's own storage, so use it at once and do not keep it across a
// change of the tree. Id 0 stands for no element.
const kit::access::AccessibleNode* StageAccessibility::node(std::uint64_t id) const {
    kit::access::Accessibility* access = accessibility();
    if (!access || id == 0) {
        return nullptr;
    }
    const auto& tree = access->tree();
    const int index = tree.indexOfId(id);
    return index < 0 ? nullptr : &tree.nodes()[static_cast<std::size_t>(index)];
}

const kit::access::AccessibleNode* StageAccessibility::rootNode() const {
    kit::access::Accessibility* access = accessibility();
    if (!access || access->tree().empty()) {
        return nullptr;
    }
    return &access->tree().root();
}

QAccessibleInterface* StageAccessibility::viewInterface() const {
    return mView ? QAccessible::queryAccessibleInterface(mView.data()) : nullptr;
}

// Returns the same interface for the same id, so a client can recognise an element it has met.
// Registering hands the interface to Qt, and only Qt's id is kept here. The element is not checked
// against the tree: for an id that is not there, the interface reports itself as invalid.
QAccessibleInterface* StageAccessibility::interfaceFor(std::uint64_t id) {
    if (id == 0) {
        return nullptr;
    }
    if (auto found = mInterfaces.find(id); found != mInterfaces.end()) {
        return QAccessible::accessibleInterface(found->second);
    }
    auto* made = new StageElementAccessible(*this, id);
    mInterfaces[id] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QRect StageAccessibility::toScreen(double x, double y, double width, double height) const {
    kit::Stage* stage = mStage ? mStage() : nullptr;
    if (!stage || !mView) {
        return {};
    }
    // Points to the view's pixels: the stage's own scale, then the window's.
    const double points = mView->width() / std::max(1.0, stage->stageWidth());
    const QPoint topLeft = mView->mapToGlobal(QPoint(static_cast<int>(std::lround(x * points)),
                                                     static_cast<int>(std::lround(y * points))));
    return {topLeft, QSize(static_cast<int>(std::lround(width * points)),
                           static_cast<int>(std::lround(height * points)))};
}

// True means that the press is queued, not that it has happened. The id is captured rather than
// the node, since the node may be gone by the time the loop runs it; the view as context cancels
// the timer if the view is destroyed.
bool StageAccessibility::press(std::uint64_t id) {
    const kit::access::AccessibleNode* found = node(id);
    if (!found || !found->pressable) {
        return false;
    }
    // From the loop: the press may take down this very interface.
    QTimer::singleShot(0, mView, [this, id] {
        if (kit::access::Accessibility* access = accessibility()) {
            access->pressId(id);
        }
    });
    return true;
}

void StageAccessibility::send(std::uint64_t id, QAccessible::Event type) {
    if (QAccessibleInterface* element = interfaceFor(id)) {
        QAccessibleEvent event(element, type);
        QAccessible::updateAccessibility(&event);
    }
}

void StageAccessibility::onChange(const std::any& data) {
    const auto* changes = std::any_cast<kit::access::AccessibleChanges>(&data);
    kit::access::Accessibility* access = accessibility();
    if (!changes || !access) {
        return;
    }
    // Compares the ids with those last reported. With {1, 2, 3} known and {1, 3, 4} in the tree
    // now, 4 is announced as created and 2 loses its interface.
    if (changes->structure) {
        std::set<std::uint64_t> now;
        for (const auto& element : access->tree().nodes()) {
            if (element.id != 0) {
                now.insert(element.id);
            }
        }
        for (std::uint64_t id : now) {
            if (!mKnown.count(id)) {
                send(id, QAccessible::ObjectCreated);
            }
        }
        // Has to come before dropGone(), which takes mKnown as the list of elements to keep.
        mKnown = std::move(now);
        dropGone();
        if (QAccessibleInterface* root = viewInterface()) {
            QAccessibleEvent reorder(root, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reorder);
        }
    }
    for (std::uint64_t id : changes->names) {
        send(id, QAccessible::NameChanged);
    }
    for (std::uint64_t id : changes->states) {
        if (QAccessibleInterface* element = interfaceFor(id)) {
            QAccessibleStateChangeEvent event(element, element->state());
            QAccessible::updateAccessibility(&event);
        }
    }
}

void StageAccessibility::dropGone() {
    for (auto it = mInterfaces.begin(); it != mInterfaces.end();) {
        if (mKnown.count(it->first)) {
            ++it;
            continue;
        }
        // The event needs a living interface, so it is sent before the deletion.
        if (QAccessibleInterface* gone = QAccessible::accessibleInterface(it->second)) {
            QAccessibleEvent event(gone, QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
        }
        QAccessible::deleteAccessibleInterface(it->second);
        it = mInterfaces.erase(it);
    }
}

void StageAccessibility::onFocus(std::uint64_t id) {
    send(id, QAccessible::Focus);
}

void StageAccessibility::onAnnouncement(std::uint64_t sourceId) {
    // Qt has no announcement of its own here: the live region's new name is what a screen
    // reader hears.
    if (node(sourceId)) {
        send(sourceId, QAccessible::NameChanged);
    }
}

}  // namespace desktop
