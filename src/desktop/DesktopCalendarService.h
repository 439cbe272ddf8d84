#pragma once

#include <QString>

#include "DesktopSystemLinks.h"
#include "platform/CalendarService.h"

namespace desktop {

// Keeps the event file in the user's download folder (written aside, synced and renamed into
// place, so a failed write leaves nothing half-written) and hands it to the system, which
// opens it in the calendar it has. When nothing takes it the result says where it lies.
class DesktopCalendarService : public platform::CalendarService {
public:
    // An empty folder: the user's download folder.
    explicit DesktopCalendarService(DesktopSystemLinks& links, QString folder = {});

    void addEvent(const std::string& fileName, const std::string& text,
                  std::function<void(const Result&)> done) override;

private:
    Result keep(const std::string& fileName, const std::string& text) const;

    DesktopSystemLinks& mLinks;
    QString mFolder;
};

}  // namespace desktop
