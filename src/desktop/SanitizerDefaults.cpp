// Linked into the desktop executables only. Qt's multimedia and font back ends (GStreamer,
// GLib, PulseAudio, fontconfig) keep process-lifetime allocations they never free; the leak
// checker stays on for everything else.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libpulse.so\n"
           "leak:libpulsecommon\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
#endif
