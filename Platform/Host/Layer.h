#pragma once
#include <memory>

#include "Platform/Host/Geometry.h"

namespace metal {
class Layer;
}

namespace host {

enum class LayerKind { Plain, GL, Metal };

// The backing layer of a view. A GL or Metal layer has a drawable whose
// size is the layer's bounds × contentsScale unless set explicitly.
class Layer {
public:
    LayerKind kind() const { return m_Kind; }
    void setKind(LayerKind kind) { m_Kind = kind; }

    Size bounds() const { return m_Bounds; }
    void setBounds(Size size) { m_Bounds = size; }
    double contentsScale() const { return m_ContentsScale; }
    void setContentsScale(double scale) { m_ContentsScale = scale; }

    bool isOpaque() const { return m_Opaque; }
    void setOpaque(bool opaque) { m_Opaque = opaque; }

    // Drawable properties of a GL layer.
    bool retainedBacking() const { return m_RetainedBacking; }
    void setRetainedBacking(bool retained) { m_RetainedBacking = retained; }
    bool color32Bit() const { return m_Color32Bit; }  // false: RGB 5-6-5
    void setColor32Bit(bool color32) { m_Color32Bit = color32; }

    // Metal layers: a drawable that is only ever a render target.
    bool framebufferOnly() const { return m_FramebufferOnly; }
    void setFramebufferOnly(bool only) { m_FramebufferOnly = only; }

    // The Metal layer behind a Metal kind, set by whoever renders into it.
    const std::shared_ptr<metal::Layer>& metalLayer() const { return m_MetalLayer; }
    void setMetalLayer(std::shared_ptr<metal::Layer> layer) { m_MetalLayer = std::move(layer); }

    // Pixels, truncated.
    Size drawableSize() const;
    void setDrawableSize(Size pixels) { m_DrawableSize = pixels; m_ExplicitDrawable = true; }

private:
    LayerKind m_Kind = LayerKind::Plain;
    Size m_Bounds;
    double m_ContentsScale = 1.0;
    bool m_Opaque = false;
    bool m_RetainedBacking = false;
    bool m_Color32Bit = true;
    bool m_FramebufferOnly = true;
    bool m_ExplicitDrawable = false;
    Size m_DrawableSize;
    std::shared_ptr<metal::Layer> m_MetalLayer;
};

}  // namespace host
