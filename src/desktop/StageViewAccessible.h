#pragma once

#include <QAccessibleWidget>

namespace desktop {

class StageAccessibility;

// The stage view as Qt sees it: a widget whose children are the top elements of the kit's
// accessible tree, so that a screen reader finds the app's screens inside the window.
class StageViewAccessible : public QAccessibleWidget {
public:
    StageViewAccessible(QWidget* view, StageAccessibility& bridge);

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text type) const override;

private:
    StageAccessibility& mBridge;
};

}  // namespace desktop
