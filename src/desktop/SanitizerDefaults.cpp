// Linked into the desktop executables only. Qt's multimedia and font back ends (GStreamer,
// GLib, PulseAudio, fontconfig, Chromium in Qt WebEngine) keep process-lifetime allocations they
// never free; the leak checker stays on for everything else.
#if defined(__SANITIZE_ADDRESS__)
// Chromium inside Qt WebEngine frees some objects with a sized delete of another size; that is
// its own affair and not a fault of ours, and aborting on it would make web views unusable.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libpulse.so\n"
           "leak:libpulsecommon\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6WebEngineCore.so\n";
}
#endif
