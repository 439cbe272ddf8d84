#pragma once

#include <optional>
#include <string>

#include "views/screens/BaseArticleScreen.h"

namespace app {

// A content page of the app structure: picture, title, sub-title, a body whose links can be
// tapped, and a button for the page's own link ("Scan now" for a scan link).
class ContentScreen : public BaseArticleScreen {
public:
    static constexpr const char* ID = "contentScreen";

    // The picture's address: the first content image, else the item's image, else none.
    static std::optional<std::string> pictureOf(const MenuItem& item);
    static bool isScanLink(const std::string& link);

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;
    void onLinkButton() override;

private:
    void showItem(const MenuItem& item);
    void styleLinkButton(const std::string& link);
};

}  // namespace app
