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

// Pushes its texture offset to its material's offset colour every frame;
// the HUD moves it (Move) as the map scrolls. Its vertices get random red
// and green at start (the shader's variation).
class ScrollingPlane : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ScrollingPlane, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view OffsetProperty = "_Offset";

    SR_FIELD(sr::Ref<OrvanEngine::Mesh>, mesh);
    SR_FIELD(sr::Ref<OrvanEngine::Material>, material);
    SR_FIELD(OrvanEngine::Vector4, offsetColor);
    SR_FIELD(float, sizeX) = 0;
    SR_FIELD(float, sizeZ) = 0;

    // Shifts the texture by (dx, dy) world units (the third value is not
    // used) and puts the plane at (x, y), its z kept.
    void Move(float dx, float dy, float unused, float x, float y);

protected:
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();
};

}  // namespace Game
