#pragma once
#include <cstdint>

#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

// Flips a texture widget through the five reward slots' icons, a random one
// that is never the one on show every 0.2 s of real time with a tick, until
// stopped on its final icon.
class PrizeIconCycler : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(PrizeIconCycler, OrvanEngine::ScriptBehaviour);

public:
    using TextureList = System::Collections::Generic::List<sr::Ref<OrvanEngine::Texture>>;
    static constexpr int32_t kSlotCount = 5;
    static constexpr float kFlipSeconds = 0.2f;

    SR_NONSERIALIZED_FIELD(sr::Ref<TextureList>, icons);
    SR_NONSERIALIZED_FIELD(float, elapsed) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, lastIndex) = -1;
    SR_NONSERIALIZED_FIELD(bool, cycling) = true;
    SR_FIELD(sr::Ref<Panelkit::UITexture>, iconTexture);
    SR_FIELD(sr::Ref<OrvanEngine::Texture>, finalIcon);
    SR_FIELD(sr::Ref<OrvanEngine::AudioClip>, tickSound);

    void Stop();
    static void BeginDraw();
    // Takes the slots' icons and shows the first.
    void Collect();

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    SR_METHOD(Stop);
    void Start() { StartCoroutine(CollectDelayed()); }
    void Update();
    sr::Coro CollectDelayed();
    void Flip();
};

}  // namespace Game
