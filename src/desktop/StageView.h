#pragma once

#include <QOpenGLWidget>

#include "DesktopRenderer.h"

namespace desktop {

// The stage on the GPU: QPainter on an OpenGL surface, repainted only when the renderer has a
// new frame (or the window was exposed).
class StageView : public QOpenGLWidget {
public:
    StageView(DesktopRenderer& renderer, DesktopStage& stage, QWidget* parent = nullptr);

protected:
    void paintGL() override;

private:
    DesktopRenderer& mRenderer;
    DesktopStage& mStage;
};

}  // namespace desktop
