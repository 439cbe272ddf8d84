#pragma once

#include "models/vo/News.h"
#include "views/renderers/SubMenuItemRenderer.h"

namespace app {

// An article's row: its small picture, title and date.
class NewsRenderer : public SubMenuItemRenderer {
public:
    using SubMenuItemRenderer::SubMenuItemRenderer;

protected:
    void commitData() override;
};

}  // namespace app
