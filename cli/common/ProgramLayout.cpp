/*
 * The folders are built by appending fixed names to one root string, without checking that they
 * exist. ofThisProgram finds that root from the running executable, and hasPackage is the step
 * that opens files below it.
 */
#include "ProgramLayout.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace cli {

namespace {
// The files without which the app shows nothing but a white window.
constexpr const char* REQUIRED_PACKAGE_FILES[] = {
    "assets/settings.json", "assets/lang_en.json", "assets/lang_de.json",
    "assets/theme.xml",     "assets/theme.png",
};

// On Linux this link leads to the running executable. An empty result tells ofThisProgram to use
// its fallback.
std::string runningProgram() {
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}
}  // namespace

ProgramLayout ProgramLayout::ofThisProgram() {
    const fs::path program = runningProgram();
    // Without /proc the current folder's parent stands in: a program started as ./bin/NAME.
    const fs::path folder = program.empty() ? fs::current_path() / "bin" : program.parent_path();
    // The root is two levels above the program: /opt/x/bin/tool gives the folder /opt/x/bin and
    // the root /opt/x.
    return ProgramLayout(folder.parent_path().lexically_normal().string());
}

ProgramLayout::ProgramLayout(std::string root) : mRoot(std::move(root)) {
    // "/opt/x//" becomes "/opt/x", so appended names follow a single slash. The size check keeps
    // the root "/" from becoming empty.
    while (mRoot.size() > 1 && mRoot.back() == '/') {
        mRoot.pop_back();
    }
}

std::string ProgramLayout::programFolder() const {
    return mRoot + "/bin";
}

std::string ProgramLayout::packageFolder() const {
    return mRoot + "/" + SHARE_FOLDER + "/package";
}

std::string ProgramLayout::demoContentFolder() const {
    return mRoot + "/" + SHARE_FOLDER + "/demo/content";
}

std::string ProgramLayout::demoPicturesFolder() const {
    return mRoot + "/" + SHARE_FOLDER + "/demo/pictures";
}

std::string ProgramLayout::pluginFolder() const {
    return mRoot + "/" + PLUGIN_FOLDER;
}

std::string ProgramLayout::packageSettingsFile() const {
    return packageFolder() + "/assets/settings.json";
}

bool ProgramLayout::hasPackage(std::string& reason) const {
    for (const char* name : REQUIRED_PACKAGE_FILES) {
        const std::string path = packageFolder() + "/" + name;
        std::ifstream in(path, std::ios::binary);
        // peek looks for a first byte, so an empty file counts as missing too. The first bad file
        // ends the check, and reason is written only then.
        if (!in || in.peek() == std::ifstream::traits_type::eof()) {
            reason = "the app package is missing or unreadable: " + path;
            return false;
        }
    }
    return true;
}

const char* ProgramLayout::version() {
    return VELANTIS_VERSION;
}

}  // namespace cli
