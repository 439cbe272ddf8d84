/*
 * Saves a calendar event as a file and passes that file to the system to open. addEvent() has
 * keep() write it, opens it only if that worked, and then reports one result to the callback. A
 * failed save carries an error text, while a saved file that nothing opened still has its path in
 * the result.
 */
#include "DesktopCalendarService.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace desktop {

DesktopCalendarService::DesktopCalendarService(DesktopSystemLinks& links, QString folder)
    : mLinks(links), mFolder(std::move(folder)) {
    if (mFolder.isEmpty()) {
        mFolder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    }
}

platform::CalendarService::Result DesktopCalendarService::keep(const std::string& fileName,
                                                               const std::string& text) const {
    Result result;
    // The name must not lead out of the folder, so this check comes before any path is built.
    if (!isPlainFileName(fileName)) {
        result.error = "not a plain file name: " + fileName;
        return result;
    }
    // mkpath also succeeds when the folder already exists.
    if (mFolder.isEmpty() || !QDir().mkpath(mFolder)) {
        result.error = "no folder to keep the calendar file in";
        return result;
    }
    const QString path = QDir(mFolder).filePath(QString::fromStdString(fileName));
    // QSaveFile writes aside and renames on commit; a failed write leaves the old file alone.
    QSaveFile file(path);
    // A short write counts as a failure too. Nothing appears under the final name until commit()
    // succeeds.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        result.error =
            "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
        return result;
    }
    result.ok = true;
    result.savedPath = path.toStdString();
    return result;
}

void DesktopCalendarService::addEvent(const std::string& fileName, const std::string& text,
                                      std::function<void(const Result&)> done) {
    Result result = keep(fileName, text);
    if (result.ok) {
        result.opened = mLinks.open(
            QUrl::fromLocalFile(QString::fromStdString(result.savedPath)).toString().toStdString());
    }
    // The callback runs from the event loop, never inside addEvent(), on failure as well. It holds
    // its own copy of the result and does not use this object.
    QTimer::singleShot(0, [done = std::move(done), result] {
        if (done) {
            done(result);
        }
    });
}

}  // namespace desktop
