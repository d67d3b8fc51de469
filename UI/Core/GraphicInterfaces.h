#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/UIVertex.h"

// How sibling components take part in a graphic's drawing, and the masks.
namespace OrvanEngine::UI {

using VertexList = System::Collections::Generic::List<UIVertex>;

// Replaces the material a graphic renders with.
class IMaterialModifier {
    SR_INTERFACE_IN("OrvanEngine.UI", IMaterialModifier);

public:
    virtual sr::Ref<Material> GetModifiedMaterial(const sr::Ref<Material>& baseMaterial) = 0;

protected:
    ~IMaterialModifier() = default;
};

// Changes a graphic's vertices in place after the graphic made them.
class IVertexModifier {
    SR_INTERFACE_IN("OrvanEngine.UI", IVertexModifier);

public:
    virtual void ModifyVertices(VertexList& vertices) = 0;

protected:
    ~IVertexModifier() = default;
};

// Told when the graphic on the same game object is enabled or disabled.
class IGraphicEnabledDisabled {
    SR_INTERFACE_IN("OrvanEngine.UI", IGraphicEnabledDisabled);

public:
    virtual void OnSiblingGraphicEnabledDisabled() = 0;

protected:
    ~IGraphicEnabledDisabled() = default;
};

// A mask in effect clips the maskable graphics below it.
class IMask {
    SR_INTERFACE_IN("OrvanEngine.UI", IMask);

public:
    virtual bool MaskEnabled() = 0;

protected:
    ~IMask() = default;
};

// Told by a mask above it that the masking changed.
class IMaskable {
    SR_INTERFACE_IN("OrvanEngine.UI", IMaskable);

public:
    virtual void ParentMaskStateChanged() = 0;

protected:
    ~IMaskable() = default;
};

}  // namespace OrvanEngine::UI
