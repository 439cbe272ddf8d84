#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <optional>

#include "ProgramLayout.h"

// The command line of the project's Qt programs, with the behaviour every program shares:
// --help on standard output and exit 0, --version and exit 0, an unknown option or a missing
// argument a line on standard error and exit 2.
namespace qtcli {

inline constexpr int USAGE_ERROR = 2;

// Parses the application's arguments into `parser`, which holds the program's own options and
// positional arguments; nullopt when the program goes on, else the status to exit with.
inline std::optional<int> parse(QCommandLineParser& parser, int positionals) {
    QCoreApplication::setApplicationVersion(QString::fromLatin1(cli::ProgramLayout::version()));
    const auto help = parser.addHelpOption();
    const auto version = parser.addVersionOption();
    const auto name = QCoreApplication::applicationName().toLocal8Bit();
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.constData(),
                     parser.errorText().toLocal8Bit().constData(), name.constData());
        return USAGE_ERROR;
    }
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", name.constData(), cli::ProgramLayout::version());
        return 0;
    }
    if (parser.positionalArguments().size() != positionals) {
        std::fprintf(stderr, "%s: expected %d argument(s)\nTry '%s --help'.\n", name.constData(),
                     positionals, name.constData());
        return USAGE_ERROR;
    }
    return std::nullopt;
}

}  // namespace qtcli
