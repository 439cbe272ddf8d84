// Draws the app package's pictures into the folder given as the only argument:
//   FOLDER/Default*.png                 launch images
//   FOLDER/assets/theme.png, theme.xml  the app atlas
//   FOLDER/assets/mobile-theme.png/.xml the base theme's atlas
//   FOLDER/assets/keyvisual_*.jpg       key visuals of the tablet home screen
//   FOLDER/icons/hicolor/NxN/apps/      the app's icon for the desktop's icon theme
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "AppIcon.h"
#include "AtlasBuilder.h"
#include "FavouriteMarks.h"
#include "Flags.h"
#include "Icons.h"
#include "QtCommandLine.h"
#include "ScoreCells.h"
#include "Visuals.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);  // fonts need the GUI application
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws every picture of the app package into PACKAGE_FOLDER."));
    parser.addPositionalArgument(QStringLiteral("PACKAGE_FOLDER"),
                                 QStringLiteral("the package folder to draw into"));
    if (const auto status = qtcli::parse(parser, 1)) {
        return *status;
    }
    const QString package = parser.positionalArguments().front();
    const QString assets = package + "/assets";
    if (!QDir().mkpath(assets)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(assets));
        return 1;
    }

    AtlasBuilder app;
    addAppIcons(app);
    addFlags(app);
    addScoreCells(app);
    addFavouriteMarks(app);
    AtlasBuilder base;
    addBaseThemeSkins(base);

    bool ok = app.write(assets, "theme");
    ok = base.write(assets, "mobile-theme") && ok;
    ok = writeKeyVisuals(assets) && ok;
    ok = writeLaunchImages(package) && ok;
    ok = writeAppIcons(package + "/icons") && ok;
    return ok ? 0 : 1;
}
