// velantis-demo-pictures FOLDER: draws the demo backend's pictures into FOLDER.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "PictureBook.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velantis-demo-pictures FOLDER\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    PictureBook book(folder);
    const bool ok = book.drawAll();
    // The count is printed even after a failure, so a partial run still shows how many pictures
    // were written. The exit status is then 1, while 2 is kept for wrong usage.
    std::printf("%d pictures in %s\n", book.written(), argv[1]);
    return ok ? 0 : 1;
}
