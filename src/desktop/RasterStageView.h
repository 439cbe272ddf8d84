#pragma once

#include <QWidget>

#include "DesktopRenderer.h"

namespace desktop {

// The stage where the desktop offers no OpenGL: the same painting on a raster surface.
class RasterStageView : public QWidget {
public:
    RasterStageView(DesktopRenderer& renderer, DesktopStage& stage, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DesktopRenderer& mRenderer;
    DesktopStage& mStage;
};

}  // namespace desktop
