#pragma once
#include "engine/ui/Graphic.h"

namespace Engine {

class RenderTexture;

// Shows an off-screen texture (a blurred snapshot) over its rectangle. The texture is
// borrowed: its owner keeps it alive while the image shows it, or clears it first.
class RawImage : public Graphic {
public:
    void SetTexture(const RenderTexture* texture) { _texture = texture; }
    const RenderTexture* GetTexture() const { return _texture; }

    void AppendDraw(UiDrawContext& context) const override;

private:
    const RenderTexture* _texture = nullptr;
};

}
