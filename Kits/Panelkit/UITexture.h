#pragma once

#include "Kits/Panelkit/UIWidget.h"
#include "ScriptAPI/Rect.h"

namespace Panelkit {

// A texture drawn over the widget: the `uvRect` part of `mainTexture`, with
// `material` (null: the kit's unlit material).
class UITexture : public UIWidget {
    SR_CLASS_IN("Panelkit", UITexture, UIWidget);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, mainTexture);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, material);
    SR_FIELD(OrvanEngine::Rect, uvRect) = OrvanEngine::Rect(0.f, 0.f, 1.f, 1.f);

public:
    void set_mainTexture(const sr::Ref<OrvanEngine::Texture>& value);
    void set_material(const sr::Ref<OrvanEngine::Material>& value);
    OrvanEngine::Rect get_uvRect() const { return uvRect; }
    void set_uvRect(OrvanEngine::Rect value);

    void MakePixelPerfect() override;
    // The custom material, else the kit's shared unlit one.
    sr::Ref<OrvanEngine::Material> get_material() override;
    // The texture, else the custom material's.
    sr::Ref<OrvanEngine::Texture> get_mainTexture() override;
    void OnFill(UIGeometry& geometry) override;
    bool DrawnStateChanged() override;
    void KeepDrawnState() override;

private:
    SR_STATIC_FIELD(sr::Ref<OrvanEngine::Material>, sharedMaterial);
    bool m_DrawnKept = false;
    OrvanEngine::Rect m_DrawnRect;
};

}  // namespace Panelkit
