#pragma once
// Two small graphics switches, each ruled by a named device feature:
// - CameraRenderTexture draws the game camera into a square render texture
//   of reduced size, shown on screen by RenderTextureDisplay's widget; where
//   render textures are missing or switched off the camera draws to the
//   screen and the widget is removed.
// - TextureSwapper swaps the textures of the loaded materials for their
//   counterparts in a downloaded bundle and unloads the replaced ones, once
//   per bundle and process.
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

namespace TextureSwapNames {
// On: the game camera draws to the screen even where render textures work.
inline constexpr std::string_view RenderTextureOffFeature = "RenderTextureOffFeature";
inline constexpr std::string_view TextureSwapFeature = "TextureSwapFeature";
// A material texture's name, lower-cased, gives the bundle asset's name.
inline constexpr std::string_view AssetNameFormat = "{0}_swap";
// The run summary's record of where the game camera draws: "screen", or the
// render texture's side.
inline constexpr std::string_view TargetSummaryKey = "game camera target";
}  // namespace TextureSwapNames

class RenderTextureDisplay : public Singleton<RenderTextureDisplay> {
    SR_CLASS(RenderTextureDisplay, Singleton<RenderTextureDisplay>);

public:
    SR_FIELD(sr::Ref<Panelkit::UITexture>, widget);
    sr::Ref<Panelkit::UITexture> get_Widget() const { return widget; }
};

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
