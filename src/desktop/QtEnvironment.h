#pragma once

namespace desktop {

// What Qt needs before the QApplication exists: shared OpenGL contexts for Qt WebEngine, and
// Chromium's sandbox off when running as root (it refuses to start otherwise).
void prepareQtEnvironment();

// Qt's raster painter splits large fills and scales among the threads of the global pool and
// waits for them. A stage's paints are small: handing them out costs more than it saves, and on
// a busy machine the paint waits for threads that are not scheduled (a 1 ms page took up to
// 30). One helper thread is the least the pool allows. Part of prepareQtEnvironment().
void limitPaintThreads();

}  // namespace desktop
