#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimClock.h"
#include "platform/CalendarService.h"

namespace sim {

// Records every event file handed over and answers on the next turn of the loop: opened by a
// calendar unless a test says the system has none (then the file counts as saved) or that
// saving fails (a full disk).
class SimCalendarService : public platform::CalendarService {
public:
    enum class Answer { Opened, SavedOnly, Fails };
    struct Event {
        std::string fileName;
        std::string text;
    };

    explicit SimCalendarService(SimClock& clock) : mClock(clock) {}

    void addEvent(const std::string& fileName, const std::string& text,
                  std::function<void(const Result&)> done) override;

    void setAnswer(Answer answer) { mAnswer = answer; }
    const std::vector<Event>& events() const { return mEvents; }
    // The latest file handed over; empty when there was none.
    const Event* last() const { return mEvents.empty() ? nullptr : &mEvents.back(); }

    static constexpr const char* SAVED_FOLDER = "/sim/Downloads";

private:
    SimClock& mClock;
    Answer mAnswer = Answer::Opened;
    std::vector<Event> mEvents;
};

}  // namespace sim
