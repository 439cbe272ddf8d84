#include <QApplication>
#include <cstdio>

#include "QtEnvironment.h"
#include "Shell.h"
#include "ShellOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::ShellOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "velantis: %s\n%s", error.c_str(),
                     desktop::ShellOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::ShellOptions::usage().c_str(), stdout);
        return 0;
    }
    // A screenshot needs no display.
    if (!options->screenshotFile.empty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    desktop::prepareQtEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velantis"));
    desktop::Shell shell(*options);
    return shell.run();
}
