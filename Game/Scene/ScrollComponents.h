#pragma once
// Scrolling scene pieces: an object that slides sideways and wraps, a
// surface whose two texture layers stay put in the world while it moves,
// and a plane whose texture offset reaches its shader as a colour.
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector4.h"

namespace Game {

// Slides along its local x at speed (unscaled time) and jumps back by
// wrapLength (which has the speed's sign) once its offset passed it: one
// jump a frame, so a frame longer than two wraps stays beyond for a while.
// Disabled, it returns to where it started; enabled again, it goes on from
// its kept offset.
class LocalScrollX : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LocalScrollX, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, speed) = 0;  // units a second, either sign
    SR_FIELD(float, wrapLength) = 0;
    SR_FIELD(float, offset) = 0;
    SR_FIELD(float, baseX) = 0;  // the local x found at start

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(Update);
    void Update();
    SR_METHOD(OnDisable);
    void OnDisable();
};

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
