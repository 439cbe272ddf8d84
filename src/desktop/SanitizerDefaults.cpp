// Linked into the desktop executables only. Qt's multimedia and font back ends (GStreamer,
// GLib, PulseAudio, fontconfig, Chromium in Qt WebEngine) keep process-lifetime allocations they
// never free; the leak checker stays on for everything else.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>

// Chromium inside Qt WebEngine frees some objects with a sized delete of another size; that is
// its own affair and not a fault of ours, and aborting on it would make web views unusable.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}

// The known leaks below are not news at every close.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgstreamer-1.0.so\n"
           "leak:libpulse.so\n"
           "leak:libpulsecommon\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6WebEngineCore.so\n"
           "leak:_dri.so\n";
}

// The OpenGL driver (Mesa's *_dri.so) keeps allocations for the life of the process and is
// unloaded when the window's display closes, before the leak check runs: its frames would then
// name no module and no suppression could match them. Such a driver therefore stays loaded
// in the sanitizer build; everything else is closed as usual.
extern "C" int dlclose(void* handle) {
    using Close = int (*)(void*);
    static const auto realClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name &&
        std::strstr(map->l_name, "_dri.so")) {
        return 0;
    }
    return realClose ? realClose(handle) : -1;
}
#endif
