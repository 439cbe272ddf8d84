#pragma once

#include <cstdint>
#include <optional>

#include "kit/Connection.h"
#include "models/vo/News.h"
#include "views/screens/ContentListScreen.h"

namespace app {

// The articles of a news menu item; choosing one opens it. Coming back from an article shows
// the same list at the same place without asking the backend again.
class NewsScreen : public ContentListScreen {
public:
    std::optional<NewsList> restoredNews;

    NewsScreen();
    ~NewsScreen() override;

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

protected:
    void initialize() override;
    void onSelectionChange() override;

private:
    void showNews(NewsList news);
    void stopListening();
    void requestEnded();

    std::uint64_t mRequest = 0;  // the model's request this screen waits for, 0 when none
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

}  // namespace app
