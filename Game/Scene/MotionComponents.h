#pragma once
// Decorations that move by themselves: a fan turning about its forward
// axis and a sign whose texture slides across one of its materials.
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Vector2.h"

namespace Game {

// Turns about its world forward vector (taken as a local axis) at 200
// degrees a second times the height of its right vector: an object lying
// with its right vector level stands still.
class ForwardSpinner : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(ForwardSpinner, OrvanEngine::ScriptBehaviour);

public:
    static constexpr float DegreesPerSecond = -200.0f;

protected:
    SR_METHOD(Start);
    void Start() {}
    SR_METHOD(Update);
    void Update();
};

// Slides textureName of its renderer's material materialIndex by
// scrollSpeed a second. The offset goes on growing while the renderer is
// disabled and is applied in full once it is enabled again; without a
// renderer every frame fails.
class TextureScroller : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TextureScroller, OrvanEngine::ScriptBehaviour);

public:
    static constexpr std::string_view MainTexture = "_MainTex";

    SR_FIELD(sr::Ref<System::String>, textureName) = sr::Str(MainTexture);
    SR_FIELD(int32_t, materialIndex) = 0;
    SR_FIELD(OrvanEngine::Vector2, scrollSpeed);
    SR_FIELD(OrvanEngine::Vector2, offset);

protected:
    SR_METHOD(Update);
    void Update();
};

}  // namespace Game
