#pragma once
#include <cstdint>
#include <type_traits>

#include "Kits/Panelkit/UIGeometry.h"
#include "Platform/ScriptRuntime/Delegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector4.h"

namespace Panelkit {

class UIPanel;

// One edge of a widget tied to a target: the edge lies at `relative`
// (0 the target's left or bottom edge, 1 its right or top edge) of the
// target's rectangle, moved by `absolute` virtual pixels. A target without
// a widget is a point, its position. Without a target the edge is free.
class AnchorPoint : public System::Object {
    SR_CLASS_IN("Panelkit", AnchorPoint, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(float, relative) = 0.f;
    SR_FIELD(int32_t, absolute) = 0;

public:
    void Set(const sr::Ref<OrvanEngine::Transform>& t, float relativeValue, int32_t absoluteValue) {
        target = t, relative = relativeValue, absolute = absoluteValue;
    }
};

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
    SR_FIELD(sr::Ref<AnchorPoint>, leftAnchor);
    SR_FIELD(sr::Ref<AnchorPoint>, rightAnchor);
    SR_FIELD(sr::Ref<AnchorPoint>, bottomAnchor);
    SR_FIELD(sr::Ref<AnchorPoint>, topAnchor);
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

    // The four anchors (made on first use).
    sr::Ref<AnchorPoint> get_leftAnchor() { return Anchor(leftAnchor); }
    sr::Ref<AnchorPoint> get_rightAnchor() { return Anchor(rightAnchor); }
    sr::Ref<AnchorPoint> get_bottomAnchor() { return Anchor(bottomAnchor); }
    sr::Ref<AnchorPoint> get_topAnchor() { return Anchor(topAnchor); }
    // True when any of the four anchors has a target.
    bool get_isAnchored() const;
    // Ties all four edges to the target's edges, where they are now.
    void SetAnchor(const sr::Ref<OrvanEngine::Transform>& target);
    // Frees all four edges (the widget stays where it is).
    void ResetAnchors();
    // Moves the anchored edges to their targets (the panel does this each
    // frame before it fills the widget).
    void UpdateAnchors();
    // xMin, yMin, xMax, yMax of the rectangle in the parent's space.
    OrvanEngine::Vector4 GetRectInParent();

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
    // Whether OnFill would now fill other quads than when KeepDrawnState last
    // ran: a panel whose widgets all answer no (and whose transforms,
    // materials and textures stayed) keeps its meshes. Fields set directly
    // count as surely as through the setters. A widget class that fills from
    // fields of its own answers for them; the base answers yes, so a class
    // that does not say what it fills from is filled every frame.
    virtual bool DrawnStateChanged() { return true; }
    // Keeps what the widget was filled from (a panel calls it after a fill).
    virtual void KeepDrawnState() { KeepWidgetState(); }
    // The panel that draws the widget (the nearest one at or above it).
    sr::Ref<UIPanel> get_panel();

    // Counts the changes that can change which widgets a panel draws: a
    // widget or panel enabled, disabled or moved in the hierarchy (an
    // object's activation reaches its widgets as enable and disable). A
    // panel collects its widgets again only when the count moved. A move
    // among siblings alone (SetAsFirstSibling) sends no message: whoever
    // reorders widgets that way calls TreeChanged.
    static uint64_t TreeVersion();
    static void TreeChanged();

protected:
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnTransformParentChanged);
    virtual void OnEnable();
    virtual void OnDisable();
    void OnTransformParentChanged();

    // The base's part of the drawn state: colour, pivot, size and depth.
    bool WidgetStateChanged() const;
    void KeepWidgetState();

    // Sets a field and marks the change when the value differs (references
    // by identity, strings by their text).
    template <class T, class V>
    void Change(T& field, const V& value) {
        if (Same(field, value)) return;
        field = value;
        MarkAsChanged();
    }

private:
    template <class T>
    static bool Same(const sr::Ref<T>& a, const sr::Ref<T>& b) {
        if constexpr (std::is_same_v<T, System::String>) return a == b;
        else return a.get() == b.get();
    }
    template <class T>
    static bool Same(const T& a, const T& b) { return a == b; }

    void DirtyPanel();
    struct WidgetState {
        OrvanEngine::Color color;
        int32_t pivot = -1, depth = 0, width = -1, height = -1;
    };
    WidgetState m_Drawn;
    static sr::Ref<AnchorPoint> Anchor(sr::Ref<AnchorPoint>& slot) {
        if (slot.get() == nullptr) slot = sr::New<AnchorPoint>();
        return slot;
    }
    // The target's rectangle (xMin, yMin, xMax, yMax) in this widget's parent's space.
    OrvanEngine::Vector4 TargetRect(const sr::Ref<OrvanEngine::Transform>& target);
};

}  // namespace Panelkit
