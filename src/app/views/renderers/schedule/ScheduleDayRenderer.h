#pragma once

#include "controls/TypedItemRenderer.h"

#include <string_view>

#include "kit/Connection.h"
#include "models/vo/ScheduleDay.h"

namespace kit {
class GroupedList;
}

namespace app {

class PullToRefreshButton;

// One day of play, a page of the day list: its courts as groups with a sticky header, each
// with its matches in order. Pulling the page down asks the day list for a reload.
class ScheduleDayRenderer : public TypedItemRenderer<ScheduleDayPtr> {
public:
    // Raised by the day list (the owner) when a page is pulled down far enough.
    static constexpr std::string_view EVENT_REFRESH = "refresh";
    static constexpr const char* FACTORY_SINGLE = "single";
    static constexpr const char* FACTORY_DOUBLE = "double";

    explicit ScheduleDayRenderer(bool includeScores = true);
    ~ScheduleDayRenderer() override;

    kit::GroupedList* list() const { return mList; }
    PullToRefreshButton* pullButton() const { return mPull; }

    void dispose() override;

protected:
    void initialize() override;
    void commitData() override;
    void preLayout() override;
    void onOwnerScrollStart() override;
    bool canTriggerSelection(kit::DisplayObject* target) override;

private:
    bool mIncludeScores;
    kit::GroupedList* mList = nullptr;
    PullToRefreshButton* mPull = nullptr;
    ScheduleDayPtr mShownDay;
    kit::ScopedConnection mRefresh;
};

}  // namespace app
