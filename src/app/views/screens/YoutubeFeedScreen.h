#pragma once

#include "models/PendingRequest.h"
#include "models/vo/YoutubeFeed.h"
#include "views/screens/ContentListScreen.h"

namespace app {

// The videos of a playlist. Choosing one plays it: inside the app on iOS, in the system
// elsewhere. Coming back from a video shows the same list at the same place without asking
// again.
class YoutubeFeedScreen : public ContentListScreen {
public:
    static constexpr const char* ID = "youtubeFeedScreen";

    YoutubeFeedPtr restoredYoutubeFeed;

    YoutubeFeedScreen();

    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

protected:
    void initialize() override;
    void onSelectionChange() override;

private:
    void showFeed(const YoutubeFeedPtr& feed);

    PendingRequest mRequest;
};

}  // namespace app
