#pragma once

#include <QString>

// The whole pictures of the package: key visuals of the tablet home screen and launch images.
// Each returns false when its file cannot be written.
bool writeKeyVisuals(const QString& assetsFolder);
bool writeLaunchImages(const QString& packageFolder);
