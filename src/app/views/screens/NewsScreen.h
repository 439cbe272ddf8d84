#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "kit/Connection.h"
#include "kit/List.h"
#include "models/vo/News.h"
#include "views/screens/BaseScreen.h"

namespace app {

class Spinner;

// The articles of a news menu item; choosing one opens it. Coming back from an article shows
// the same list at the same place without asking the backend again.
class NewsScreen : public BaseScreen {
public:
    std::optional<NewsList> restoredNews;
    double restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();

    ~NewsScreen() override;

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    kit::List* list() const { return mList; }
    Spinner* spinner() const { return mSpinner; }

protected:
    void initialize() override;
    void draw() override;

private:
    void showNews(NewsList news);
    void onError();
    void onSelectionChange();
    void stopListening();
    void requestEnded();

    Spinner* mSpinner = nullptr;
    kit::List* mList = nullptr;
    bool mScrollPending = false;
    std::uint64_t mRequest = 0;  // the model's request this screen waits for, 0 when none
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
    kit::ScopedConnection mChange;
};

}  // namespace app
