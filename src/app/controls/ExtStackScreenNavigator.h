#pragma once

#include "kit/StackScreenNavigator.h"

namespace app {

// The app's stack navigator. The jump a side-menu choice on a tablet needs, from any depth
// straight to one screen above the root, is the kit's own popToRootScreenAndPush (pop-to-root
// transition, else the pop transition): one function, not a second copy hiding it here.
class ExtStackScreenNavigator : public kit::StackScreenNavigator {};

}  // namespace app
