#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include <QAccessible>

#include "kit/Connection.h"

class QAccessibleInterface;

namespace kit {
class Stage;
namespace access {
class Accessibility;
struct AccessibleNode;
}  // namespace access
}  // namespace kit

namespace desktop {

// The kit's accessible tree under the stage view, for Qt's accessibility (AT-SPI on Linux):
// the view's interface has the tree's elements as children, each an interface of its own
// kept by element id for as long as the element is in the tree. The kit's changes become
// Qt's events (focus, name, state, elements that come and go); a screen reader's press
// reaches the element's press action from the loop, never inside Qt's call.
class StageAccessibility {
public:
    // The view's property that leads Qt's interface factory to this object.
    static constexpr const char* VIEW_PROPERTY = "velantisStageAccessibility";

    StageAccessibility(QWidget& view, std::function<kit::Stage*()> stage);
    ~StageAccessibility();
    StageAccessibility(const StageAccessibility&) = delete;
    StageAccessibility& operator=(const StageAccessibility&) = delete;

    // Qt's factory: the view's interface for the stage view, nullptr for anything else.
    static QAccessibleInterface* factory(const QString& key, QObject* object);

    // Follows the stage once there is one; the shell calls it after every frame.
    void update();

    QWidget* view() const { return mView; }
    // The app's accessibility, or nullptr before the app has a stage.
    kit::access::Accessibility* accessibility() const;
    // The node of an element id in the tree as it stands now, or nullptr.
    const kit::access::AccessibleNode* node(std::uint64_t id) const;
    const kit::access::AccessibleNode* rootNode() const;
    // The interface of an element (made and registered on first use).
    QAccessibleInterface* interfaceFor(std::uint64_t id);
    QAccessibleInterface* viewInterface() const;
    // Stage points to screen pixels.
    QRect toScreen(double x, double y, double width, double height) const;
    // Presses the element from the loop; false when it has no press action now.
    bool press(std::uint64_t id);

private:
    void attach(kit::access::Accessibility& accessibility);
    void onChange(const std::any& data);
    void onFocus(std::uint64_t id);
    void onAnnouncement(std::uint64_t sourceId);
    void send(std::uint64_t id, QAccessible::Event type);
    void dropGone();

    QPointer<QWidget> mView;
    std::function<kit::Stage*()> mStage;
    kit::access::Accessibility* mAttached = nullptr;
    std::map<std::uint64_t, QAccessible::Id> mInterfaces;
    std::set<std::uint64_t> mKnown;  // the ids in the tree when it was last reported
    kit::ScopedConnection mChange;
    kit::ScopedConnection mFocus;
    kit::ScopedConnection mAnnouncement;
};

}  // namespace desktop
