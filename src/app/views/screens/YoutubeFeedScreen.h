#pragma once

#include <cstdint>
#include <limits>

#include "kit/Connection.h"
#include "kit/List.h"
#include "models/vo/YoutubeFeed.h"
#include "views/screens/BaseScreen.h"

namespace app {

class Spinner;

// The videos of a playlist. Choosing one plays it: inside the app on iOS, in the system
// elsewhere. Coming back from a video shows the same list at the same place without asking
// again.
class YoutubeFeedScreen : public BaseScreen {
public:
    static constexpr const char* ID = "youtubeFeedScreen";
    static constexpr const char* PROPERTY_RESTORED_YOUTUBE_FEED = "restoredYoutubeFeed";
    static constexpr const char* PROPERTY_RESTORED_SCROLL_POSITION = "restoredScrollPosition";

    YoutubeFeedPtr restoredYoutubeFeed;
    double restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();

    ~YoutubeFeedScreen() override;

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    kit::List* list() const { return mList; }
    Spinner* spinner() const { return mSpinner; }

protected:
    void initialize() override;
    void draw() override;

private:
    void load();
    void showFeed(const YoutubeFeedPtr& feed);
    void onError();
    void onSelectionChange();
    void requestEnded();
    void stopListening();

    Spinner* mSpinner = nullptr;
    kit::List* mList = nullptr;
    bool mScrollPending = false;
    std::uint64_t mRequest = 0;  // the model's request this screen waits for, 0 when none
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
    kit::ScopedConnection mChange;
};

}  // namespace app
