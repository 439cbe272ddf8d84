#pragma once

#include <QString>

// The app's icon for the desktop's icon theme: the ball on the accent colour, drawn anew at
// every size the hicolor theme uses (a 16-pixel icon is drawn, not shrunk from a large one).
inline constexpr const char* APP_ICON_NAME = "org.velantis.Velantis";

// Writes FOLDER/hicolor/NxN/apps/APP_ICON_NAME.png for every size; false when a file cannot
// be written.
bool writeAppIcons(const QString& iconsFolder);
