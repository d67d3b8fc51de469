#pragma once
// Shows an animated GIF on its object: loads the file from the streaming
// assets (or an https:// address), decodes it into frame textures and
// swaps the main texture of a renderer's material from frame to frame, for
// the file's loop count or for ever. Can load and play by itself at start,
// and turns its object slowly while loading when asked to.
#include "Game/Utilities/Gif/TextureTools.h"
#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

SR_ENUM_CLASS(GifPlayerState, int32_t, "", None = 0, Ready = 2, Playing = 3, Paused = 4);

class GifPlayer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(GifPlayer, OrvanEngine::ScriptBehaviour);

public:
    // Addresses starting with this are requested as they are.
    static constexpr const char* kWebPrefix = "https://";
    static constexpr const char* kFileScheme = "file://";

    SR_FIELD(sr::Ref<OrvanEngine::Renderer>, targetRenderer);
    SR_FIELD(OrvanEngine::FilterMode, filterMode) = OrvanEngine::FilterMode::Point;
    SR_FIELD(OrvanEngine::TextureWrapMode, wrapMode) = OrvanEngine::TextureWrapMode::Clamp;
    SR_FIELD(bool, paused) = false;
    SR_FIELD(bool, loadOnStart) = false;
    SR_FIELD(sr::Ref<System::String>, fileName);
    SR_FIELD(bool, decodeAcrossFrames) = false;
    SR_FIELD(bool, spinWhileLoading) = false;
    SR_FIELD(bool, debugLog) = false;
    SR_NONSERIALIZED_FIELD(sr::Ref<GifFrameList>, frames);  // a new empty list, made in Construct
    SR_NONSERIALIZED_FIELD(bool, loading) = false;
    SR_NONSERIALIZED_FIELD(GifPlayerState, state) = GifPlayerState::None;
    SR_NONSERIALIZED_FIELD(int32_t, loopCount) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, width) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, height) = 0;

public:
    void Construct() override;
    // Loads, decodes and stores the frames, then plays them when asked; a
    // coroutine for the caller to start on any component.
    sr::Coro Load(sr::Ref<System::String> name, bool autoPlay);
    void Play();
    void Stop();
    void Pause();
    void Resume();
    void OnFramesLoaded(int32_t loops, int32_t pictureWidth, int32_t pictureHeight, bool play);
    sr::Coro PlayRoutine();

    // The address a file name is requested at; null for an empty name and
    // for one that would leave the streaming assets (rooted, or with a ".."
    // part).
    static sr::Ref<System::String> AddressOf(const sr::Ref<System::String>& name);

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start();
    void Update();
    // The textures of frames a new load replaced, destroyed once the new
    // list is in place.
    void ReleaseReplaced(const std::vector<sr::Ref<OrvanEngine::Texture2D>>& replaced);
};

}  // namespace Game
