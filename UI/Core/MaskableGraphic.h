#pragma once
#include <cstdint>

#include "UI/Core/Graphic.h"

namespace OrvanEngine::UI {

// A graphic that the masks above it clip: it renders with the stencil copy
// of its material for the number of enabled masks above it.
class MaskableGraphic : public Graphic, public IMaskable {
    SR_CLASS_IN("OrvanEngine.UI", MaskableGraphic, Graphic);
    SR_IMPLEMENTS(IMaskable);

public:
    bool get_maskable() const { return m_Maskable; }
    void set_maskable(bool value);
    // The stencil copy when masks above clip this graphic, else the base
    // material.
    sr::Ref<Material> get_material() override;
    void ParentMaskStateChanged() override;
    // Also gives back the stencil copy; the next material query takes one.
    void SetMaterialDirty() override;

    // The enabled masks above, at most 8 (recomputed on the next material
    // query after a change).
    int32_t StencilValue() const { return m_StencilValue; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    SR_METHOD(OnEnable);
    SR_METHOD(OnDisable);
    SR_METHOD(OnTransformParentChanged);

private:
    void UpdateInternalState();
    int32_t GetStencilForGraphic();
    void ReleaseMaskMaterial();

    SR_PRIVATE_FIELD(bool, m_Maskable) = true;
    SR_PRIVATE_FIELD(sr::Ref<Material>, m_MaskMaterial);
    SR_PRIVATE_FIELD(bool, m_IncludeForMasking) = false;
    SR_PRIVATE_FIELD(int32_t, m_StencilValue) = 0;
    SR_PRIVATE_FIELD(bool, m_ShouldRecalculate) = true;
};

// The reference-counted cache of stencil copies by base material and
// stencil value.
class StencilMaterial {
public:
    // Null for a value below 1, a null base or a base without the stencil
    // property (a warning, every time).
    static sr::Ref<Material> Add(const sr::Ref<Material>& baseMaterial, int32_t stencilId);
    // The copy is destroyed when its last holder gives it back.
    static void Remove(const sr::Ref<Material>& customMaterial);
    // The holders of the copy (0 when it is not cached).
    static int32_t CountOf(const sr::Ref<Material>& customMaterial);
    static int32_t EntryCount();
    // Destroys every cached copy and forgets the entries.
    static void Reset();
};

// How the library destroys the objects it makes itself.
class DestroyUtility {
public:
    // While playing, a game object first leaves its parent, then goes at the
    // end of the frame.
    static void Destroy(const sr::Ref<OrvanEngine::Object>& object);
    // In the player: the deferred destruction.
    static void DestroyImmediate(const sr::Ref<OrvanEngine::Object>& object);
};

}  // namespace OrvanEngine::UI
