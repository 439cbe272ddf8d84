// velantis-demo-pictures FOLDER: draws the demo backend's pictures into FOLDER.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "PictureBook.h"
#include "QtCommandLine.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the pictures the demo backend serves into FOLDER."));
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("the folder to draw into"));
    // A status from the parse ends the program with that value, before any folder is made.
    if (const auto status = qtcli::parse(parser, 1)) {
        return *status;
    }
    const QString folder = parser.positionalArguments().front();
    const QByteArray shown = folder.toLocal8Bit();
    // mkpath also makes missing parents and succeeds when the folder already exists, so a second
    // run can draw into the same place.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "velantis-demo-pictures: cannot create %s\n", shown.constData());
        return 1;
    }
    PictureBook book(folder);
    const bool ok = book.drawAll();
    // The count is printed even after a failed drawing; only the exit code 1 tells that some
    // picture is missing.
    std::printf("%d pictures in %s\n", book.written(), shown.constData());
    return ok ? 0 : 1;
}
