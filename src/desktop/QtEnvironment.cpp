/*
 * Sets process-wide Qt state: an application attribute, a sandbox variable that keeps a value
 * already present in the environment, and the global thread pool's size.
 */
#include "QtEnvironment.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QThreadPool>

namespace desktop {

void prepareQtEnvironment() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    limitPaintThreads();
}

void limitPaintThreads() {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace desktop
