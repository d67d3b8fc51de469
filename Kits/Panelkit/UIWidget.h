#pragma once
#include <cstdint>

#include "Kits/Panelkit/UIGeometry.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Vector4.h"

namespace Panelkit {

class UIPanel;

// Something a panel draws: a rectangle of `width` x `height` virtual pixels
// placed by its `pivot` (0 top left, 1 top, 2 top right, 3 left, 4 centre,
// 5 right, 6 bottom left, 7 bottom, 8 bottom right) on its transform, tinted
// by `color`. The nearest panel above it batches it with its other widgets
// by `depth`, then material. A disabled widget is not drawn.
class UIWidget : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Panelkit", UIWidget, OrvanEngine::ScriptBehaviour);

public:
    using ChangeCallback = sr::Delegate<void()>;

    SR_FIELD(OrvanEngine::Color, color) = OrvanEngine::Color(1.f, 1.f, 1.f, 1.f);
    SR_FIELD(int32_t, pivot) = 4;
    SR_FIELD(int32_t, depth) = 0;
    SR_FIELD(int32_t, width) = 100;
    SR_FIELD(int32_t, height) = 100;
    // Called after the widget changed (MarkAsChanged).
    SR_NONSERIALIZED_FIELD(sr::Ref<ChangeCallback>, onChange);

public:
    OrvanEngine::Color get_color() const { return color; }
    void set_color(OrvanEngine::Color value);
    float get_alpha() const { return color.a; }
    void set_alpha(float value);
    int32_t get_depth() const { return depth; }
    void set_depth(int32_t value);
    int32_t get_width() const { return width; }
    void set_width(int32_t value);
    int32_t get_height() const { return height; }
    void set_height(int32_t value);
    int32_t get_pivot() const { return pivot; }
    // Values outside 0..8 are refused (kept as they were).
    void set_pivot(int32_t value);
    // The pivot as a fraction of the rectangle from its bottom left.
    OrvanEngine::Vector2 get_pivotOffset() const;
    // xMin, yMin, xMax, yMax of the rectangle in the widget's own space.
    OrvanEngine::Vector4 get_drawingDimensions() const;

    // Tells the panel to rebuild and calls onChange.
    void MarkAsChanged();
    // Sizes the widget to the pixels it shows (widgets without a picture
    // of their own keep their size).
    virtual void MakePixelPerfect();
    // What the panel batches the widget with; null draws nothing.
    virtual sr::Ref<OrvanEngine::Material> get_material();
    virtual sr::Ref<OrvanEngine::Texture> get_mainTexture();
    // Fills the quads of the widget in its own space.
    virtual void OnFill(UIGeometry& geometry);
    // The panel that draws the widget (the nearest one at or above it).
    sr::Ref<UIPanel> get_panel();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    virtual void OnEnable();
    virtual void OnDisable();
};

}  // namespace Panelkit
