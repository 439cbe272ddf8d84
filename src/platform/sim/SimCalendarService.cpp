/*
 * Answers each request from the preset answer, but checks the file name first, so a bad name fails
 * whatever the answer and only accepted files are recorded.
 */
#include "SimCalendarService.h"

namespace sim {

void SimCalendarService::addEvent(const std::string& fileName, const std::string& text,
                                  std::function<void(const Result&)> done) {
    Result result;
    if (!isPlainFileName(fileName)) {
        result.error = "not a plain file name: " + fileName;
    } else if (mAnswer == Answer::Fails) {
        result.error = "No space left on device (simulated)";
    } else {
        mEvents.push_back({fileName, text});
        result.ok = true;
        result.opened = mAnswer == Answer::Opened;
        result.savedPath = std::string(SAVED_FOLDER) + "/" + fileName;
    }
    // The result is captured by value: a later setAnswer does not change a reply already posted.
    mClock.post(0, [done = std::move(done), result] {
        if (done) {
            done(result);
        }
    });
}

}  // namespace sim
