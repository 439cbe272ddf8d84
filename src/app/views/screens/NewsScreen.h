#pragma once

#include <optional>

#include "models/vo/News.h"
#include "views/screens/BaseListScreen.h"

namespace app {

// The articles of a news menu item; choosing one opens it. Coming back from an article shows
// the same list at the same place without asking the backend again.
class NewsScreen : public BaseListScreen {
public:
    std::optional<NewsList> restoredNews;

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;

protected:
    void initialize() override;
    kit::List::Factory rowFactory(bool tablet) const override;
    void onSelectionChange() override;

private:
    void showNews(NewsList news);
};

}  // namespace app
