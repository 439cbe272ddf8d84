#pragma once

#include <optional>

#include "models/PendingRequest.h"
#include "models/vo/News.h"
#include "views/screens/ContentListScreen.h"

namespace app {

// The articles of a news menu item; choosing one opens it. Coming back from an article shows
// the same list at the same place without asking the backend again.
class NewsScreen : public ContentListScreen {
public:
    std::optional<NewsList> restoredNews;

    NewsScreen();

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

protected:
    void initialize() override;
    void onSelectionChange() override;

private:
    void showNews(NewsList news);

    PendingRequest mRequest;
};

}  // namespace app
