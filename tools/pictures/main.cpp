// Draws the app package's pictures into the folder given as the only argument:
//   FOLDER/Default*.png                 launch images
//   FOLDER/assets/theme.png, theme.xml  the app atlas
//   FOLDER/assets/mobile-theme.png/.xml the base theme's atlas
//   FOLDER/assets/keyvisual_*.jpg       key visuals of the tablet home screen
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "AtlasBuilder.h"
#include "Flags.h"
#include "Icons.h"
#include "ScoreCells.h"
#include "Visuals.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velantis-pictures PACKAGE_FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);  // fonts need the GUI application
    const QString package = QString::fromLocal8Bit(argv[1]);
    const QString assets = package + "/assets";
    if (!QDir().mkpath(assets)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(assets));
        return 1;
    }

    AtlasBuilder app;
    addAppIcons(app);
    addFlags(app);
    addScoreCells(app);
    AtlasBuilder base;
    addBaseThemeSkins(base);

    bool ok = app.write(assets, "theme");
    ok = base.write(assets, "mobile-theme") && ok;
    ok = writeKeyVisuals(assets) && ok;
    ok = writeLaunchImages(package) && ok;
    return ok ? 0 : 1;
}
