#pragma once

namespace desktop {

// What Qt needs before the QApplication exists: shared OpenGL contexts for Qt WebEngine, and
// Chromium's sandbox off when running as root (it refuses to start otherwise).
void prepareQtEnvironment();

}  // namespace desktop
