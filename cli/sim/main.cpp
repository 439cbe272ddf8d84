// velantis-sim [options] SCRIPT
//
// Runs the whole app headless on a simulated device in virtual time, with the demo content
// (or the content folder given) served by the demo backend's request handler, and plays a
// script against it. Exit status: 0 when every expectation held, 1 when one failed, 2 when
// the script or the command line could not be used.

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>

#include "CommandLine.h"
#include "ProgramLayout.h"
#include "ScriptRunner.h"
#include "platform/DeviceProfile.h"

namespace {

// Joins the profile names with "|" for the help text and the error message. The first name gets no
// separator because the list is still empty then.
std::string deviceNames() {
    std::string names;
    for (const auto& profile : platform::DeviceProfile::all()) {
        names += (names.empty() ? "" : "|") + profile.name;
    }
    return names;
}

// The handlers write through references to `options` and `script`, so both must live until the
// returned line has been parsed. Each handler returns an empty text when it takes the value and a
// message when it refuses it.
cli::CommandLine commandLine(velantis_sim::SimSession::Options& options, std::string& script) {
    cli::CommandLine line("velantis-sim",
                          "Runs the app on a simulated device in virtual time and plays SCRIPT "
                          "against it.");
    line.option("--device", deviceNames(), "the simulated device (default iphone)",
                [&](const std::string& name) {
                    // The name is stored before it is checked, so on a refusal only the returned
                    // message tells that it is unusable.
                    options.device = name;
                    return platform::DeviceProfile::byName(name)
                               ? std::string()
                               : "unknown device '" + name + "' (" + deviceNames() + ")";
                })
        .option("--lang", "de|en", "the device's language (default en)",
                [&](const std::string& code) {
                    options.language = code;
                    return code == "de" || code == "en" ? std::string()
                                                        : "--lang takes de or en, not " + code;
                })
        .option("--text-scale", "X", "the device's larger-text setting, 1 to 2 (default 1)",
                [&](const std::string& text) {
                    const auto* end = text.data() + text.size();
                    auto [ptr, ec] = std::from_chars(text.data(), end, options.textScale);
                    // from_chars stops at the first character it cannot use, so `ptr == end` is
                    // what refuses "2x": it reads 2 and stops at the x. The range is tested last,
                    // on the number just stored.
                    const bool ok = ec == std::errc() && ptr == end && options.textScale >= 1 &&
                                    options.textScale <= 2;
                    return ok ? std::string()
                              : "--text-scale takes a number from 1 to 2, not " + text;
                })
        .option("--content", "DIR", "a content folder searched before the demo content",
                [&](const std::string& dir) {
                    // Folders are added in the order given; a further one does not replace those
                    // before it.
                    options.contentDirs.push_back(dir);
                    return std::string();
                })
        .option("--delay", "[CALL=]MS", "replies of CALL (or of every call) come MS late",
                [&](const std::string& text) {
                    std::string call;
                    std::int64_t ms = 0;
                    if (!velantis_sim::SimSession::parseDelay(text, call, ms)) {
                        return "--delay takes CALL=MS or MS, not " + text;
                    }
                    // One delay is held per call name, so a later value for the same call replaces
                    // the earlier one.
                    options.delaysMs[call] = ms;
                    return std::string();
                })
        .option("--hang", "CALL", "requests of CALL are never answered",
                [&](const std::string& call) {
                    if (!velantis_sim::SimSession::isCallName(call)) {
                        return "--hang takes a call name, not " + call;
                    }
                    options.hangs.insert(call);
                    return std::string();
                })
        .flag("--offline", "every request fails as with no network",
              [&] { options.offline = true; })
        .option("--device-folder", "DIR",
                "the device's files live in DIR and stay after the run (a second run on it is "
                "the app started again)",
                [&](const std::string& dir) {
                    options.deviceFolder = dir;
                    return std::string();
                })
        .positional("SCRIPT", "the script to play (see the README's velantis-sim section)",
                    [&](const std::string& path) {
                        script = path;
                        return std::string();
                    })
        .epilogue(
            "Exit status: 0 when every expectation held, 1 when one failed, 2 when the "
            "script or the\ncommand line could not be used.\n");
    return line;
}

}  // namespace

// Parses the command line, fills in the program's own folders, opens the script and hands it to
// the runner, whose result becomes the exit status.
int main(int argc, char** argv) {
    velantis_sim::SimSession::Options options;
    std::string script;
    // A status means the program ends here, as after a bad command line; without one, `options`
    // and `script` are filled.
    if (auto status = commandLine(options, script).parse(argc, argv)) {
        return *status;
    }
    const auto layout = cli::ProgramLayout::ofThisProgram();
    // These three folders come from the program's layout and not from an option; --content fills
    // `contentDirs` and leaves the demo folder in place.
    options.packageDir = layout.packageFolder();
    options.demoContentDir = layout.demoContentFolder();
    options.demoPicturesDir = layout.demoPicturesFolder();
    // Opened before the runner is made, so an unreadable script ends the program with status 2
    // before any of it is played.
    std::ifstream in(script);
    if (!in) {
        std::cerr << "velantis-sim: cannot read " << script << "\n";
        return 2;
    }
    velantis_sim::ScriptRunner runner(options, std::cout, std::cerr);
    // The base directory is the script's own folder: "scripts/login.txt" gives "scripts", and a
    // bare "login.txt" gives ".".
    const auto slash = script.rfind('/');
    runner.setBaseDirectory(slash == std::string::npos ? "." : script.substr(0, slash));
    return runner.run(in);
}
