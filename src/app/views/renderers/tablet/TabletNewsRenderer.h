#pragma once

#include "models/vo/News.h"
#include "views/renderers/tablet/TabletSubMenuItemRenderer.h"

namespace app {

// A news article's row: its small picture, headline and date.
class TabletNewsRenderer : public TabletSubMenuItemRenderer {
protected:
    void commitData() override;
};

}  // namespace app
