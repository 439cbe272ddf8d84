#include "RasterStageView.h"

#include <QPainter>

namespace desktop {

RasterStageView::RasterStageView(DesktopRenderer& renderer, DesktopStage& stage, QWidget* parent)
    : QWidget(parent), mRenderer(renderer), mStage(stage) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void RasterStageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    mRenderer.paint(painter, mStage.windowScale());
}

}  // namespace desktop
