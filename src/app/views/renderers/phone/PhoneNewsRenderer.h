#pragma once

#include "models/vo/News.h"
#include "views/renderers/phone/PhoneSubMenuItemRenderer.h"

namespace app {

// A news article's row: its small picture, headline and date.
class PhoneNewsRenderer : public PhoneSubMenuItemRenderer {
protected:
    void commitData() override;
};

}  // namespace app
