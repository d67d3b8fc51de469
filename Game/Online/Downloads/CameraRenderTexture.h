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

class CameraRenderTexture : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CameraRenderTexture, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<OrvanEngine::Camera>, gameCamera);
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::RenderTexture>, renderTexture);
    SR_FIELD(int32_t, divisor) = 2;

    // The longer screen side over the divisor, raised to a power of two.
    int32_t ComputeSize() const;
    static int32_t ComputeSize(int32_t width, int32_t height, int32_t divisor);
    static int32_t NextPowerOfTwo(int32_t value);
    static bool IsRenderTextureUsed();

private:
    sr::Coro Setup();
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
