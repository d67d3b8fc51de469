#pragma once
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Kits/Panelkit/UITexture.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Texture.h"

namespace Game {

class TextureSwapper : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(TextureSwapper, OrvanEngine::ScriptBehaviour);

public:
    using NameList = System::Collections::Generic::List<sr::Ref<System::String>>;

    SR_FIELD(sr::Ref<NameList>, propertyNames);
    SR_FIELD(sr::Ref<NameList>, swappableNames);
    SR_STATIC_FIELD(sr::Ref<NameList>, processedBundles);
    SR_STATIC_FIELD(sr::Ref<TextureSwapper>, instance);

    // Ends at its first step.
    static sr::Coro IdleRoutine();
    // The swap, to be run as a coroutine by the caller; with noYield in one
    // step. A bundle is done once its routine has run to the end.
    static sr::Coro SwapTextures(sr::Ref<OrvanEngine::AssetBundle> bundle, bool noYield, bool unloadBundle);

private:
    SR_METHOD(Awake);
    void Awake();
    SR_METHOD(OnStartupComplete);
    void OnStartupComplete();
    SR_METHOD(OnDestroy);
    void OnDestroy();
};

}  // namespace Game
