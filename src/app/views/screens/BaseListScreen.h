#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "kit/Connection.h"
#include "kit/List.h"
#include "views/screens/BaseScreen.h"

namespace app {

class Spinner;

// A screen that lists what a model loads: a spinner until the result comes, then the list
// with the rows of the form factor, scrolled once to where it was when the screen is shown
// again. On an error the list is empty, without a message. Leaving the screen ends the
// model's request only while it is the one this screen started and still waits for.
class BaseListScreen : public BaseScreen {
public:
    double restoredScrollPosition = std::numeric_limits<double>::quiet_NaN();

    ~BaseListScreen() override;

    // The list's scroll position, for the way back.
    std::optional<kit::Properties> saveInstanceState() override;
    void applyProperties(const kit::Properties& properties) override;
    void dispose() override;

    kit::List* list() const { return mList; }
    Spinner* spinner() const { return mSpinner; }

protected:
    void initialize() override;
    void draw() override;
    virtual kit::List::Factory rowFactory(bool tablet) const = 0;
    virtual void onSelectionChange() {}

    // The items in place of the spinner.
    void showItems(std::vector<std::any> items);
    void showEmpty();
    // Called right after `Model::instance().load(...)`, with the handles of its result.
    template <typename Model>
    void waitFor(kit::Connection complete, kit::Connection error) {
        mComplete = std::move(complete);
        mError = std::move(error);
        mRequest = Model::instance().pendingRequest();
        mCancel = [](std::uint64_t request) {
            if (Model::hasInstance()) {
                Model::instance().cancel(request);
            }
        };
    }
    // The result or the error has come: nothing to wait for any more.
    void requestEnded();

private:
    void stopWaiting();

    Spinner* mSpinner = nullptr;
    kit::List* mList = nullptr;
    bool mScrollPending = false;
    std::uint64_t mRequest = 0;  // the model's request this screen waits for, 0 when none
    std::function<void(std::uint64_t)> mCancel;
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
    kit::ScopedConnection mChange;
};

}  // namespace app
