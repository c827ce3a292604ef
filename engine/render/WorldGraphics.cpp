/*
 * Keeps sprites, texts and lines in the RenderSystem lists while they are enabled, which is where
 * WorldBatch::Build finds them, and prepares the picture or glyph layout they are drawn with.
 */
#include "engine/render/WorldGraphics.h"

#include "engine/render/RenderSystem.h"

namespace qv {

const std::shared_ptr<Texture>& SpriteRenderer::texture() {
    // The path is remembered before the lookup, so a picture that can't be loaded stays empty and
    // isn't tried again until the path changes.
    if (sprite != loadedPath_) {
        loadedPath_ = sprite;
        texture_ = sprite.empty() ? nullptr : Texture::Find(sprite);
        if (!texture_ && !sprite.empty()) texture_ = Texture::Load(sprite);
    }
    return texture_;
}

void SpriteRenderer::OnEnable() { RenderSystem::Get().sprites.Add(this); }
void SpriteRenderer::OnDisable() { RenderSystem::Get().sprites.Remove(this); }
const TextLayoutResult& WorldText::Layout() {
    TextStyle style;
    style.pixelSize = fontSize;
    style.bold = bold;
    style.alignment = alignment;
    style.wrap = false;
    return layout_.Layout(text, style, {0, 0});
}

void WorldText::OnEnable() { RenderSystem::Get().texts.Add(this); }
void WorldText::OnDisable() { RenderSystem::Get().texts.Remove(this); }
void LineRenderer::OnEnable() { RenderSystem::Get().lines.Add(this); }
void LineRenderer::OnDisable() { RenderSystem::Get().lines.Remove(this); }

}  // namespace qv
