#pragma once

#include "kit/Connection.h"
#include "models/vo/News.h"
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

// One article: picture, headline, date and the body, whose links can be tapped.
class NewsDetailScreen : public BaseScreen {
public:
    static constexpr double PICTURE_RATIO = 0.67;
    static constexpr double VIEW_GAP = 18;

    const NewsPtr& news() const { return mNews; }
    void setNews(NewsPtr news);

    std::optional<std::string> getHeaderTitle() const override;
    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;

    LocalImageLoader* picture() const { return mPicture; }
    kit::Label* headline() const { return mHeadline; }
    kit::Label* date() const { return mDate; }
    LinkTextField* body() const { return mBody; }
    kit::Button* furtherInformationButton() const { return mFurtherInformation; }
    kit::ScrollContainer* container() const { return mContainer; }

protected:
    void initialize() override;
    void draw() override;

private:
    NewsPtr mNews;
    kit::ScrollContainer* mContainer = nullptr;
    LocalImageLoader* mPicture = nullptr;
    kit::Label* mHeadline = nullptr;
    kit::Label* mDate = nullptr;
    LinkTextField* mBody = nullptr;
    kit::Button* mFurtherInformation = nullptr;
    kit::Spacer* mSpacer = nullptr;
    kit::ScopedConnection mLinkTriggered;
    kit::ScopedConnection mFurtherTriggered;
};

}  // namespace app
