/*
 * Paints the renderer's current picture into an OpenGL widget, scaled by the stage's window scale.
 */
#include "StageView.h"

#include <QPainter>

namespace desktop {

StageView::StageView(DesktopRenderer& renderer, DesktopStage& stage, QWidget* parent)
    : QOpenGLWidget(parent), mRenderer(renderer), mStage(stage) {
    // Without this attribute Qt sends the widget no touch events.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
}

void StageView::paintGL() {
    QPainter painter(this);
    mRenderer.paint(painter, mStage.windowScale());
}

}  // namespace desktop
