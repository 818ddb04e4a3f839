// A texture that owns its GPU storage.
#pragma once

#include "runtime/display/Texture.h"

namespace rt {

class ConcreteTexture : public Texture {
public:
    // Makes the GPU texture of the layout's pixel size; its point size is that ÷ scale.
    ConcreteTexture(std::shared_ptr<Renderer> renderer, const TextureLayout& layout, double scale);
    ~ConcreteTexture() override;

    // Replaces the pixels; onReady runs from the loop once the renderer reports completion.
    void upload(const BitmapData& bitmap, Ready onReady = nullptr);
    // Uploaded (or made to be rendered into), and not disposed.
    bool isReady() const { return ready_ && handle_ != 0; }

    double width() const override { return layout_.width / scale_; }
    double height() const override { return layout_.height / scale_; }
    double scale() const override { return scale_; }
    const ConcreteTexture& root() const override { return *this; }
    const Matrix& uvMatrix() const override { return identity_; }
    const TextureLayout& layout() const { return layout_; }
    // 0 once disposed.
    TextureHandle gpuHandle() const { return handle_; }
    bool disposed() const { return handle_ == 0; }
    // Marks a render target as drawable.
    void setReady() { ready_ = handle_ != 0; }

    void dispose() override;

private:
    std::weak_ptr<Renderer> renderer_;
    TextureLayout layout_;
    double scale_;
    TextureHandle handle_ = 0;
    bool ready_ = false;
    unsigned uploadGeneration_ = 0;
    Matrix identity_;
};

} // namespace rt
