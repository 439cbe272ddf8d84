/*
 * Flags, options and positionals are kept in two vectors in the order they were declared. parse
 * walks the arguments once, matches them against those vectors and passes values to the callbacks
 * on the way, while help prints the same vectors. Because the callbacks run during the walk, a
 * refusal late in the line leaves the earlier ones already applied. An empty result means go on;
 * help, version and every refusal return a status.
 */
#include "CommandLine.h"

#include <iostream>

#include "ProgramLayout.h"

namespace cli {

namespace {
constexpr std::size_t HELP_COLUMN = 26;

// Fills up to the help column, or adds one space once the text reaches it, so the two columns stay
// apart: 12 characters grow to 26, 30 grow to 31.
std::string padded(std::string text) {
    text.resize(text.size() < HELP_COLUMN ? HELP_COLUMN : text.size() + 1, ' ');
    return text;
}
}  // namespace

CommandLine::CommandLine(std::string program, std::string summary)
    : mProgram(std::move(program)), mSummary(std::move(summary)) {}

CommandLine& CommandLine::flag(std::string name, std::string help, std::function<void()> set) {
    // The empty value name is what marks a flag: parse then calls set, and take stays empty.
    mSwitches.push_back({std::move(name), {}, std::move(help), std::move(set), {}});
    return *this;
}

CommandLine& CommandLine::option(std::string name, std::string valueName, std::string help,
                                 Take take) {
    mSwitches.push_back(
        {std::move(name), std::move(valueName), std::move(help), {}, std::move(take)});
    return *this;
}

CommandLine& CommandLine::positional(std::string name, std::string help, Take take, bool required) {
    mPositionals.push_back({std::move(name), std::move(help), std::move(take), required});
    return *this;
}

CommandLine& CommandLine::epilogue(std::string text) {
    mEpilogue = std::move(text);
    return *this;
}

const CommandLine::Switch* CommandLine::findSwitch(const std::string& name) const {
    for (const auto& entry : mSwitches) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

int CommandLine::refuse(std::ostream& err, const std::string& reason) const {
    err << mProgram << ": " << reason << "\nTry '" << mProgram << " --help'.\n";
    return USAGE_ERROR;
}

std::optional<int> CommandLine::parse(const std::vector<std::string>& args, std::ostream& out,
                                      std::ostream& err) const {
    std::size_t nextPositional = 0;
    bool onlyPositionals = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // A lone "-" is one character long and so counts as a positional. After "--" everything
        // does, even "--help".
        const bool isSwitch = !onlyPositionals && name.size() > 1 && name[0] == '-';
        if (!isSwitch) {
            if (nextPositional >= mPositionals.size()) {
                return refuse(err, "unexpected argument '" + name + "'");
            }
            const auto& wanted = mPositionals[nextPositional++];
            if (auto why = wanted.take(name); !why.empty()) {
                return refuse(err, why);
            }
            continue;
        }
        if (name == "--") {
            onlyPositionals = true;
            continue;
        }
        // Tested before the declared switches and answered at once, so a positional that is still
        // missing does not turn a request for help into an error.
        if (name == "--help" || name == "-h") {
            out << help();
            return 0;
        }
        if (name == "--version") {
            out << mProgram << ' ' << ProgramLayout::version() << '\n';
            return 0;
        }
        std::optional<std::string> inlineValue;
        // Long names are split at the first '=': "--lang=de" gives "--lang" and "de", and
        // "--lang=" gives an empty value that still counts as given. A short "-x=1" is looked up
        // whole.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != name.npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        const Switch* entry = findSwitch(name);
        if (!entry) {
            return refuse(err, "unknown option '" + name + "'");
        }
        if (entry->valueName.empty()) {
            if (inlineValue) {
                return refuse(err, name + " takes no value");
            }
            entry->set();
            continue;
        }
        if (!inlineValue && i + 1 >= args.size()) {
            return refuse(err, name + " needs a value (" + entry->valueName + ")");
        }
        // Without an inline value the next argument is consumed, even one that starts with '-'.
        // The check above makes sure it exists.
        const std::string value = inlineValue ? *inlineValue : args[++i];
        if (auto why = entry->take(value); !why.empty()) {
            return refuse(err, why);
        }
    }
    // Positionals fill from the left, so the ones from nextPositional on got nothing; the first
    // required one among them is named.
    for (std::size_t i = nextPositional; i < mPositionals.size(); ++i) {
        if (mPositionals[i].required) {
            return refuse(err, "missing " + mPositionals[i].name);
        }
    }
    return std::nullopt;
}

std::optional<int> CommandLine::parse(int argc, char** argv) const {
    // Leaves out the program's own name in argv[0]; argc must be at least 1 for the range to be
    // valid.
    return parse(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

std::string CommandLine::help() const {
    std::string text = "Usage: " + mProgram + " [options]";
    for (const auto& entry : mPositionals) {
        text += entry.required ? " " + entry.name : " [" + entry.name + "]";
    }
    text += "\n" + mSummary + "\n\nOptions:\n";
    for (const auto& entry : mSwitches) {
        const std::string left =
            "  " + entry.name + (entry.valueName.empty() ? "" : " " + entry.valueName);
        text += padded(left) + entry.help + "\n";
    }
    text += padded("  -h, --help") + "print this help and exit\n";
    text += padded("  --version") + "print the version and exit\n";
    if (!mPositionals.empty()) {
        text += "\nArguments:\n";
        for (const auto& entry : mPositionals) {
            text += padded("  " + entry.name) + entry.help + "\n";
        }
    }
    if (!mEpilogue.empty()) {
        text += "\n" + mEpilogue;
        if (text.back() != '\n') {
            text += '\n';
        }
    }
    return text;
}

}  // namespace cli
