#pragma once
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector4.h"

namespace Game {

// Scrolls the two texture layers of target's material by their speeds (in
// repeats a second) minus this object's world position in repeats, so the
// texture stays fixed in the world while the object moves. Registers its
// object with the run's objects.
class WorldTextureScroller : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(WorldTextureScroller, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view MeshFilterType = "MeshFilter";
    static constexpr std::string_view FirstLayer = "_MainTex";
    static constexpr std::string_view SecondLayer = "_DetailTex";

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, target);
    SR_FIELD(OrvanEngine::Vector2, offsetA);
    SR_FIELD(OrvanEngine::Vector2, offsetB);
    SR_FIELD(OrvanEngine::Vector2, speedA);
    SR_FIELD(OrvanEngine::Vector2, speedB);
    SR_FIELD(float, repeatWidth) = 0;  // world width of one repeat, measured at start

    // A layer's texture offset: its scroll less the position in repeats,
    // each part within (-1, 1).
    static OrvanEngine::Vector2 TextureOffset(OrvanEngine::Vector2 scroll, OrvanEngine::Vector3 position,
                                              float repeatWidth);

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();

private:
    OrvanEngine::Vector2 Scrolled(OrvanEngine::Vector2& layerOffset, OrvanEngine::Vector2 layerSpeed);
};

}  // namespace Game
