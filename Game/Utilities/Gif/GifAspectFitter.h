#pragma once
// Keeps the object showing a picture in the picture's width-to-height
// ratio through its local scale: told the picture's size once, it can then
// follow later changes of the scale, adapting the height axis when someone
// changes the width axis (local x) and the other way round.
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Game {

// Which local axis carries the picture's height: y for an upright quad, z
// for a plane lying flat.
SR_ENUM_CLASS(GifAspectPlane, int32_t, "", HeightAlongY = 0, HeightAlongZ = 1);

class GifAspectFitter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GifAspectFitter, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, aspectWidth) = 0;
    SR_FIELD(int32_t, aspectHeight) = 0;
    SR_FIELD(GifAspectPlane, plane) = GifAspectPlane::HeightAlongZ;
    SR_FIELD(bool, followScale) = false;
    SR_NONSERIALIZED_FIELD(OrvanEngine::Vector3, lastScale);

public:
    // A size of at least 1 x 1 is remembered and fitted from the width
    // axis; anything else refits the remembered size to changes made by
    // others since the last fit.
    void FitAspect(int32_t pictureWidth, int32_t pictureHeight);
    sr::Ref<OrvanEngine::Transform> CachedTransform();

private:
    SR_PRIVATE_FIELD(OrvanEngine::Vector3, newScale);
    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Transform>, cachedTransform);

    SR_METHOD(Update);
    void Update();
    float& HeightAxis(OrvanEngine::Vector3& scale) const { return plane == GifAspectPlane::HeightAlongY ? scale.y : scale.z; }
};

}  // namespace Game
