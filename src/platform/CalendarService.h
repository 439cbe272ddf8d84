#pragma once

#include <functional>
#include <string>

namespace platform {

// Hands one event file (iCalendar, RFC 5545) to the system's calendar. The outcome always
// comes later, from the loop, never inside the call.
class CalendarService {
public:
    struct Result {
        bool ok = false;        // the file exists, whole
        bool opened = false;    // a calendar (or another program) took it
        std::string savedPath;  // where the file was kept, when the platform keeps one
        std::string error;      // why not, when !ok
    };

    virtual ~CalendarService() = default;

    // `fileName` is a plain name ("velantis-match-12.ics"), never a path: a name with a folder
    // in it fails.
    virtual void addEvent(const std::string& fileName, const std::string& text,
                          std::function<void(const Result&)> done) = 0;

    // Whether a name can be used as given: letters, digits, '-', '_' and '.', not starting
    // with '.'.
    static bool isPlainFileName(const std::string& name) {
        if (name.empty() || name.front() == '.' || name.size() > 128) {
            return false;
        }
        for (const char c : name) {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                               (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
            if (!plain) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace platform
