#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <cstdint>

namespace desktop {

class StageAccessibility;

// One element of the kit's accessible tree as Qt sees it: role, name, value, description,
// states and place on the screen come from the tree as it stands; the press and focus
// actions go back to the kit.
class StageElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    StageElementAccessible(StageAccessibility& bridge, std::uint64_t id);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    std::uint64_t id() const { return mId; }

private:
    StageAccessibility& mBridge;
    std::uint64_t mId;
};

}  // namespace desktop
