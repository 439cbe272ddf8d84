#pragma once

#include <string>

namespace cli {

// Where a program of the project finds its data: beside its own location, never at a path
// fixed when it was built, so that an installed copy and the build tree behave alike. Both
// have the same shape:
//   ROOT/bin/PROGRAM
//   ROOT/share/velantis/package         the app package (launch images, assets/)
//   ROOT/share/velantis/demo/content    the demo backend's content pack
//   ROOT/share/velantis/demo/pictures   the pictures the demo backend serves
//   ROOT/lib/velantis/                  the desktop shell's media library
class ProgramLayout {
public:
    static constexpr const char* SHARE_FOLDER = "share/velantis";
    static constexpr const char* PLUGIN_FOLDER = "lib/velantis";

    // The layout around the running program (its folder's parent is the root).
    static ProgramLayout ofThisProgram();
    explicit ProgramLayout(std::string root);

    const std::string& root() const { return mRoot; }
    std::string programFolder() const;
    std::string packageFolder() const;
    std::string demoContentFolder() const;
    std::string demoPicturesFolder() const;
    std::string pluginFolder() const;
    // The package's own settings (the demo backend's keys).
    std::string packageSettingsFile() const;

    // Whether the package holds what the app cannot start without; `reason` says what is
    // missing otherwise.
    bool hasPackage(std::string& reason) const;

    // The one version of every program, from the build's project version.
    static const char* version();

private:
    std::string mRoot;
};

}  // namespace cli
