/*
 * Gives a touch's positions in the coordinates of a chosen object, or in stage coordinates when
 * the object is null.
 */
#include "Touch.h"

#include "kit/DisplayObject.h"

namespace kit {

Point Touch::getLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({mGlobalX, mGlobalY}) : Point{mGlobalX, mGlobalY};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({mPreviousGlobalX, mPreviousGlobalY})
                 : Point{mPreviousGlobalX, mPreviousGlobalY};
}

// Both points are converted before subtracting, so the movement is in the space's own units and a
// shift of its origin cancels out.
Point Touch::getMovement(const DisplayObject* space) const {
    const Point now = getLocation(space);
    const Point before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
    return object && object->isAncestorOf(mTarget);
}

}  // namespace kit
