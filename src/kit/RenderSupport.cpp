/*
 * Translates drawing calls into records of the platform's render list, one record per call and in
 * call order. Each method converts the matrix and rectangles to platform types and fills just the
 * fields its kind of command uses. Other fields keep the defaults of a freshly added command.
 */
#include "RenderSupport.h"

namespace kit {

void RenderSupport::addQuad(const Matrix& matrix, float alpha, const Rectangle& rect,
                            std::uint32_t color) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::Quad;
    command.transform = matrix.toPlatform();
    command.alpha = alpha;
    command.color = color;
    command.rect = rect.toRect();
}

void RenderSupport::addImage(const Matrix& matrix, float alpha, const Rectangle& rect,
                             platform::TextureHandle texture, const Rectangle& source,
                             std::uint32_t tint, bool smoothing) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::Image;
    command.transform = matrix.toPlatform();
    command.alpha = alpha;
    // An image has no colour of its own, so the shared colour field carries the tint.
    command.color = tint;
    command.rect = rect.toRect();
    command.texture = texture;
    command.source = source.toRect();
    command.smoothing = smoothing;
}

// The rectangle is in the coordinates of the matrix, like that of a quad. No nesting depth is
// counted here, so the caller has to match each push with a popClip().
void RenderSupport::pushClip(const Matrix& matrix, const Rectangle& rect) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::PushClip;
    command.transform = matrix.toPlatform();
    command.rect = rect.toRect();
}

void RenderSupport::popClip() {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::PopClip;
}

void RenderSupport::addNativeView(const Matrix& matrix, float alpha, const Rectangle& rect,
                                  std::uint64_t nativeViewId) {
    auto& command = mList.commands.emplace_back();
    command.kind = RenderCommand::Kind::NativeView;
    command.transform = matrix.toPlatform();
    command.alpha = alpha;
    command.rect = rect.toRect();
    command.nativeViewId = nativeViewId;
}

}  // namespace kit
