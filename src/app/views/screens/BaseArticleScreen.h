#pragma once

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

// The page of an article or a content item, scrolling below the tablet header: a picture, a
// title, a second line, a body whose links go to the link rules, a link button (hidden and
// left out of the layout until a subclass shows it) and a closing gap as high as the large
// gap. Each view sits 18 below the one before it, with the large gap on both sides.
class BaseArticleScreen : public BaseScreen {
public:
    static constexpr double VIEW_GAP = 18;

    LocalImageLoader* picture() const { return mPicture; }
    kit::Label* title() const { return mTitle; }
    kit::Label* subTitle() const { return mSubTitle; }
    LinkTextField* body() const { return mBody; }
    kit::Button* linkButton() const { return mLinkButton; }
    kit::Spacer* spacer() const { return mSpacer; }
    kit::ScrollContainer* container() const { return mContainer; }

protected:
    void initialize() override;
    // The button was triggered.
    virtual void onLinkButton() {}
    // Shows the second line or leaves it out, the body following what shows.
    void showSubTitle(bool show);
    // Shows the button (18 below the body, the closing gap then below it) or leaves it out.
    void showLinkButton(bool show);

private:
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
