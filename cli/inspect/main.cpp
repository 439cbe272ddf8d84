// velantis-inspect MODEL FILE [--tablet] [--lang de|en]
//
// Runs one model's parser over a reply file, the way the app would on a device of that form
// factor and language, and prints what it made as JSON; or why the reply was rejected, with
// exit status 1. Editors check a feed with it before it goes live.

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "CommandLine.h"
#include "JsonWriter.h"
#include "ProgramLayout.h"
#include "ValueObjectJson.h"
#include "managers/Environment.h"
#include "models/GalleryModel.h"
#include "models/MenuModel.h"
#include "models/NewsModel.h"
#include "models/NewstickerModel.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "models/ScheduleModel.h"
#include "models/YoutubeFeedModel.h"
#include "platform/sim/World.h"

namespace {

using inspect::JsonWriter;
using Runner = std::function<void(const std::string&, JsonWriter&)>;

// Maps each model name to a function that parses the reply and writes the result. The table is
// built on first use. The check of MODEL and its help text both read it, so a new entry is
// accepted and listed without further changes.
const std::map<std::string, Runner>& runners() {
    static const std::map<std::string, Runner> RUNNERS = {
        {"menu",
         [](const std::string& text, JsonWriter& out) {
             auto& model = app::MenuModel::instance();
             // Parsed before the object is opened, and the two tablet items are then read from the
             // model itself, not from the returned list.
             auto list = model.parse(text);
             out.beginObject();
             out.key("menuItems");
             inspect::writeList(out, list);
             out.key("tabletHomeMenuItem");
             inspect::write(out, model.tabletHomeMenuItem());
             out.key("tabletHomeTeaserMenuItem");
             inspect::write(out, model.tabletHomeTeaserMenuItem());
             out.endObject();
         }},
        {"news",
         [](const std::string& text, JsonWriter& out) {
             inspect::writeList(out, app::NewsModel::instance().parse(text));
         }},
        {"schedule",
         [](const std::string& text, JsonWriter& out) {
             inspect::write(out, app::ScheduleModel::instance().parse(text));
         }},
        {"players",
         [](const std::string& text, JsonWriter& out) {
             inspect::writeList(out, app::PlayersModel::instance().parse(text));
         }},
        {"player",
         [](const std::string& text, JsonWriter& out) {
             inspect::write(out, app::PlayerModel::instance().parse(text));
         }},
        {"gallery",
         [](const std::string& text, JsonWriter& out) {
             inspect::write(out, app::GalleryModel::instance().parse(text));
         }},
        {"youtube",
         [](const std::string& text, JsonWriter& out) {
             inspect::write(out, app::YoutubeFeedModel::instance().parse(text));
         }},
        {"newsticker",
         [](const std::string& text, JsonWriter& out) {
             auto& model = app::NewstickerModel::instance();
             // The pieces come back from parse, but linkedId is asked of the model, so it has to
             // be read after this call.
             auto pieces = model.parse(text);
             out.beginObject();
             out.key("pieces");
             out.beginArray();
             for (const auto& piece : pieces) {
                 out.value(piece);
             }
             out.endArray();
             out.field("linkedId", model.linkedId());
             out.endObject();
         }},
    };
    return RUNNERS;
}

// The map is sorted, so the names come out alphabetically: gallery, menu, news, newsticker,
// player, players, schedule, youtube.
std::string modelNames() {
    std::string names;
    for (const auto& entry : runners()) {
        names += (names.empty() ? "" : ", ") + entry.first;
    }
    return names;
}

// The callbacks write through these references while parse runs, so the caller's four variables
// must outlive the returned object. The local line is not captured, which is why it can be
// returned by value.
cli::CommandLine commandLine(std::string& modelName, std::string& path, bool& tablet,
                             std::string& language) {
    cli::CommandLine line("velantis-inspect",
                          "Parses a backend reply with the app's own model and prints what the "
                          "app would build\nfrom it, as JSON.");
    line.flag("--tablet", "read it as the tablet does (default: the phone)", [&] { tablet = true; })
        .option("--lang", "de|en", "the device's language (default en)",
                [&](const std::string& code) {
                    // Stored before it is checked; a refused code goes no further, since main then
                    // exits with the usage status.
                    language = code;
                    return code == "de" || code == "en" ? std::string()
                                                        : "--lang takes de or en, not " + code;
                })
        .positional("MODEL", modelNames(),
                    [&](const std::string& name) {
                        modelName = name;
                        // This check is what lets main use the result of its own lookup without
                        // testing it.
                        return runners().count(name)
                                   ? std::string()
                                   : "unknown model '" + name + "' (" + modelNames() + ")";
                    })
        .positional("FILE", "the reply to read",
                    [&](const std::string& file) {
                        // The path is only noted here. Whether it can be opened shows in main,
                        // after the whole command line has been accepted.
                        path = file;
                        return std::string();
                    })
        .epilogue(
            "Exit status: 0 when the model took the reply, 1 when it rejected it (the "
            "reason is\nprinted), 2 when the command line or the file could not be used.\n");
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::string modelName;
    std::string path;
    bool tablet = false;
    std::string language = "en";
    // Any status ends the program, even the 0 of --help. Otherwise modelName and path are filled,
    // while tablet and language may still hold their defaults.
    if (auto status = commandLine(modelName, path, tablet, language).parse(argc, argv)) {
        return *status;
    }
    // MODEL is a required positional and was checked against this map, so the lookup finds an
    // entry.
    auto runner = runners().find(modelName);
    // Binary mode keeps line endings as they are, so the parser sees the bytes of the reply
    // unchanged.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "velantis-inspect: cannot read " << path << '\n';
        return 2;
    }
    // Read whole, in one piece: a copy of a 50 MB reply would double what the parse needs.
    std::string text;
    file.seekg(0, std::ios::end);
    const auto size = file.tellg();
    file.seekg(0, std::ios::beg);
    // An empty file gives 0 and a failed tellg gives -1; both leave text empty, and the model is
    // then run on an empty reply.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        file.read(text.data(), size);
    }

    // Both names must stay known to DeviceProfile, because the result is dereferenced at once. The
    // profile is a copy, so the changes below stay local to this run.
    auto profile = *platform::DeviceProfile::byName(tablet ? "ipad" : "iphone");
    profile.systemLanguage = language;
    profile.debugBuild = false;  // the parsers' log lines are not part of the output
    sim::World world(profile);
    // The language files of the package beside the program, installed or in the build tree.
    world.installAssets(cli::ProgramLayout::ofThisProgram().packageFolder() + "/assets");
    // The runners go through the models' shared instances, so the environment, with its language
    // files installed, is set up before one is called.
    app::Environment::init(world.platform());

    // Every runner parses before it writes: a rejection comes before any output.
    JsonWriter out(std::cout);
    try {
        runner->second(text, out);
    } catch (const std::exception& e) {
        // A rejection goes to standard output just as a result does, so a script has to tell them
        // apart by the exit status.
        std::cout << "rejected: " << e.what() << '\n';
        return 1;
    }
    // The writer does not flush when it is destroyed. A result below FLUSH_BYTES is still entirely
    // in its buffer here and would be lost without this call.
    out.flush();
    std::cout << '\n';
    return 0;
}
