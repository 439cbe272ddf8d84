#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstdio>

#include "DesktopFileSystem.h"
#include "ProgramLayout.h"
#include "QtEnvironment.h"
#include "Shell.h"
#include "ShellOptions.h"

namespace {
// A settings file the user names must be used as given: a typo must not start the app on
// other addresses without a word.
bool settingsUsable(const std::string& path, std::string& reason) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        reason = "cannot read the settings file " + path + ": " + file.errorString().toStdString();
        return false;
    }
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        reason = "the settings file " + path + " is not a JSON object" +
                 (error.error != QJsonParseError::NoError ? ": " + error.errorString().toStdString()
                                                          : std::string());
        return false;
    }
    return true;
}
// The icon the package draws for the icon theme, at every size it has.
QIcon appIcon(const std::string& packageFolder) {
    QIcon icon;
    const QDir themes(QString::fromStdString(packageFolder + "/icons/hicolor"));
    for (const auto& size : themes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = themes.filePath(size + "/apps/org.velantis.Velantis.png");
        if (!QFile::exists(file)) {
            continue;
        }
        // Told its size (the folder's name), the icon reads a picture only when one is shown;
        // without it every size is decoded before the window opens.
        const QStringList sides = size.split(QLatin1Char('x'));
        const int side = sides.size() == 2 && sides[0] == sides[1] ? sides[0].toInt() : 0;
        icon.addFile(file, side > 0 ? QSize(side, side) : QSize());
    }
    return icon;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = desktop::ShellOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "velantis: %s\nTry 'velantis --help'.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(desktop::ShellOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("velantis %s\n", cli::ProgramLayout::version());
        return 0;
    }
    if (!options->settingsFile.empty() && !settingsUsable(options->settingsFile, error)) {
        std::fprintf(stderr, "velantis: %s\n", error.c_str());
        return 2;
    }
    const auto layout = cli::ProgramLayout::ofThisProgram();
    if (!layout.hasPackage(error)) {
        std::fprintf(stderr, "velantis: %s\n", error.c_str());
        return 1;
    }
    // A screenshot needs no display.
    if (!options->screenshotFile.empty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    desktop::prepareQtEnvironment();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velantis"));
    QApplication::setApplicationVersion(QString::fromLatin1(cli::ProgramLayout::version()));
    QApplication::setDesktopFileName(QStringLiteral("org.velantis.Velantis"));
    QApplication::setWindowIcon(appIcon(layout.packageFolder()));
    // A shared folder such as /tmp would let other users read and replace the app's data.
    if (desktop::DesktopFileSystem::defaultStorageDirectory().empty() ||
        desktop::DesktopFileSystem::defaultCacheDirectory().empty()) {
        std::fprintf(stderr, "velantis: no data or cache folder for the user (is HOME set?)\n");
        return 1;
    }
    desktop::Shell shell(*options);
    return shell.run();
}
