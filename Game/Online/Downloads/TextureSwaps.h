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

}  // namespace Game
