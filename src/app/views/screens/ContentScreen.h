#pragma once

#include <optional>
#include <string>

#include "kit/Connection.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class Button;
class Label;
class ScrollContainer;
class Spacer;
}  // namespace kit

namespace app {

class LinkTextField;
class LocalImageLoader;

// A content page of the app structure: picture, title, sub-title, a body whose links can be
// tapped, and a button for the page's own link ("Scan now" for a scan link).
class ContentScreen : public BaseScreen {
public:
    static constexpr const char* ID = "contentScreen";
    static constexpr double VIEW_GAP = 18;

    // The picture's address: the first content image, else the item's image, else none.
    static std::optional<std::string> pictureOf(const MenuItem& item);
    static bool isScanLink(const std::string& link);

    LocalImageLoader* picture() const { return mPicture; }
    kit::Label* title() const { return mTitle; }
    kit::Label* subTitle() const { return mSubTitle; }
    LinkTextField* body() const { return mBody; }
    kit::Button* linkButton() const { return mLinkButton; }
    kit::Spacer* spacer() const { return mSpacer; }
    kit::ScrollContainer* container() const { return mContainer; }

    void dispose() override;

protected:
    void initialize() override;
    void draw() override;

private:
    void showItem(const MenuItem& item);
    void showLinkButton(const std::string& link);

    kit::ScrollContainer* mContainer = nullptr;
    LocalImageLoader* mPicture = nullptr;
    kit::Label* mTitle = nullptr;
    kit::Label* mSubTitle = nullptr;
    LinkTextField* mBody = nullptr;
    kit::Button* mLinkButton = nullptr;
    kit::Spacer* mSpacer = nullptr;
    kit::ScopedConnection mLinkTriggered;
    kit::ScopedConnection mButtonTriggered;
};

}  // namespace app
