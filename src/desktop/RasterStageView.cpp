#include "RasterStageView.h"

#include <QPaintEvent>
#include <QPainter>

namespace desktop {

RasterStageView::RasterStageView(DesktopRenderer& renderer, DesktopStage& stage, QWidget* parent)
    : QWidget(parent), mRenderer(renderer), mStage(stage) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

// Only the part Qt asks for: a frame that moved the newsticker repaints its strip alone.
void RasterStageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (area.contains(rect())) {
        mRenderer.paint(painter, mStage.windowScale());
        return;
    }
    mRenderer.paint(painter, mStage.windowScale(), area);
}

}  // namespace desktop
