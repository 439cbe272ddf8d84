/*
 * Keeps one article and gives the base screen's title, subtitle and link button names that suit
 * news. setNews and applyProperties replace the article, draw shows it and saveInstanceState hands
 * it on.
 */
#pragma once

#include "models/vo/News.h"
#include "views/screens/BaseArticleScreen.h"

namespace app {

// One article: picture, headline, date and the body, whose links can be tapped.
class NewsDetailScreen : public BaseArticleScreen {
public:
    static constexpr const char* ID = "newsDetailScreen";
    // Picture height as a share of its width.
    static constexpr double PICTURE_RATIO = 0.67;

    // Null until an article has been set.
    const NewsPtr& news() const { return mNews; }
    void setNews(NewsPtr news);

    std::optional<std::string> getHeaderTitle() const override;
    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;

    kit::Label* headline() const { return title(); }
    kit::Label* date() const { return subTitle(); }
    kit::Button* furtherInformationButton() const { return linkButton(); }

protected:
    void initialize() override;
    void draw() override;
    void onLinkButton() override;

private:
    NewsPtr mNews;
};

}  // namespace app
