/*
 * Answers with the cached id first, then with the one kept in the storage folder, and makes a new
 * random UUID only when neither gives a usable value.
 */
#include "DesktopDeviceInfo.h"

#include <QUuid>

namespace desktop {

namespace {
bool looksLikeId(const std::string& text) {
    return QUuid::fromString(QString::fromStdString(text)).isNull() == false;
}
}  // namespace

std::optional<std::string> DesktopDeviceInfo::uniqueId(const std::string&, bool persist) {
    if (!mId.empty()) {
        return mId;
    }
    const std::string path = mFiles.storageDirectory() + "/" + ID_FILE;
    // A file that does not parse as a UUID counts as missing.
    if (auto stored = mFiles.readFile(path); stored.ok && looksLikeId(stored.data)) {
        mId = stored.data;
        return mId;
    }
    mId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    if (persist) {
        mFiles.writeFile(path, mId);
    }
    return mId;
}

}  // namespace desktop
