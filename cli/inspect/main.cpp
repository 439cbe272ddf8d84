// velantis-inspect MODEL FILE [--tablet] [--lang de|en]
//
// Runs one model's parser over a reply file, the way the app would on a device of that form
// factor and language, and prints what it made as JSON; or why the reply was rejected, with
// exit status 1. Editors check a feed with it before it goes live.

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "JsonWriter.h"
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

// Maps the MODEL word to a function that parses the text and writes the result. The map is built
// on the first call, but the lambdas ask for their model's instance only when they run. That
// matters because main looks up the runner before it has called Environment::init.
const std::map<std::string, Runner>& runners() {
    static const std::map<std::string, Runner> RUNNERS = {
        {"menu",
         [](const std::string& text, JsonWriter& out) {
             auto& model = app::MenuModel::instance();
             // Parsing comes first: it may throw, and the two home items are then asked of the
             // same model, as they are not part of the returned list.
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
             // The pieces are the return value of parse, but the linked id has to be read from the
             // model afterwards.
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

// Status 2 stands for a wrong call or an unreadable file, which keeps it apart from 1, a reply
// that the parser rejected.
int usage() {
    std::cerr << "usage: velantis-inspect MODEL FILE [--tablet] [--lang de|en]\n"
                 "MODEL: menu, news, schedule, players, player, gallery, youtube, newsticker\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage();
    }
    const std::string modelName = argv[1];
    const std::string path = argv[2];
    bool tablet = false;
    std::string language = "en";
    // Options may come in either order, and the last --lang wins. The value after --lang is
    // checked before the index moves past it, so "--lang fr" or a final "--lang" ends in the usage
    // text.
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--tablet") {
            tablet = true;
        } else if (arg == "--lang" && i + 1 < argc &&
                   (std::string(argv[i + 1]) == "de" || std::string(argv[i + 1]) == "en")) {
            language = argv[++i];
        } else {
            return usage();
        }
    }
    auto runner = runners().find(modelName);
    if (runner == runners().end()) {
        return usage();
    }
    // Binary mode hands the parser the bytes as they are in the file, without line-end
    // translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "cannot read " << path << '\n';
        return 2;
    }
    std::stringstream buffer;
    // An empty file sets the buffer's fail bit, but buffer.str() is still valid and gives the
    // parser an empty string.
    buffer << file.rdbuf();

    // Takes a copy, so the changes below affect this run's profile and not the one that was looked
    // up.
    auto profile = *platform::DeviceProfile::byName(tablet ? "ipad" : "iphone");
    profile.systemLanguage = language;
    profile.debugBuild = false;  // the parsers' log lines are not part of the output
    sim::World world(profile);
    world.installAssets();
    // Has to happen before the runner touches a model. The world is a local of main declared ahead
    // of the run, so the platform it provides outlives the parsing.
    app::Environment::init(world.platform());

    // The JSON is collected here and printed after the runner has returned, so a reply rejected
    // halfway leaves no partial JSON on standard output, just the "rejected" line.
    JsonWriter out;
    try {
        runner->second(buffer.str(), out);
    } catch (const std::exception& e) {
        std::cout << "rejected: " << e.what() << '\n';
        return 1;
    }
    std::cout << out.text() << '\n';
    return 0;
}
