#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// The game's music on its one looping source: a request names a clip, a
// loop flag and a volume; a different clip is reached by fading the current
// one out first (or at once, cut), the same clip only moves its volume.
// Volumes move by fadeStep per fixed step (a full-scale change in
// fadeDuration seconds). The source is silent, while still running its
// fades, when the music switch is off, audio is interrupted or the device's
// own music plays. After the application returns, the master volume stays
// at 0 for one real second and rises back at one unit per real second.
class MusicPlayer : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(MusicPlayer, OrvanEngine::ScriptBehaviour);

public:
    using ClipRef = sr::Ref<OrvanEngine::AudioClip>;

    static sr::Ref<MusicPlayer> get_Instance() { return instance; }
    void Request(const ClipRef& clip, bool loop, float volume);
    // As Request; cut switches without the fade-out.
    void RequestCut(const ClipRef& clip, bool loop, bool cut, float volume);
    void SetTargetVolume(float volume) { targetVolume = volume; }
    void Stop();
    void SetListenerMuted(bool muted);
    void OnSuspend(bool suspended);
    // The device's own music player plays (only the phone player asks).
    static bool IsOtherMusicPlaying();

    SR_FIELD(float, fadeDuration) = 1.f;
    SR_NONSERIALIZED_FIELD(int32_t, lastMode) = 0;
    SR_NONSERIALIZED_FIELD(ClipRef, currentClip);
    SR_NONSERIALIZED_FIELD(int32_t, requestedMode) = 0;  // 0 stop, 1 play, 2 fade out then switch
    SR_NONSERIALIZED_FIELD(ClipRef, nextClip);
    SR_NONSERIALIZED_FIELD(bool, loop) = true;
    SR_NONSERIALIZED_FIELD(float, volume) = 0.f;
    SR_NONSERIALIZED_FIELD(float, targetVolume) = 0.f;
    SR_NONSERIALIZED_FIELD(float, fadeStep) = 0.f;
    SR_NONSERIALIZED_FIELD(sr::Ref<OrvanEngine::AudioSource>, source);
    SR_NONSERIALIZED_FIELD(float, maxListenerVolume) = 0.f;

    SR_STATIC_FIELD(sr::Ref<MusicPlayer>, instance);

private:
    SR_METHOD(Awake);
    SR_METHOD(FixedUpdate);
    SR_METHOD(OnApplicationPause);
    SR_METHOD(OnApplicationFocus);
    void Awake();
    void FixedUpdate();
    void OnApplicationPause(bool paused) { OnSuspend(paused); }
    void OnApplicationFocus(bool focused) { SetListenerMuted(!focused); }
    void ActOnRequest(int32_t mode);
    void AdvanceVolume();
    sr::Coro ListenerFadeIn();

    SR_PRIVATE_FIELD(sr::Ref<OrvanEngine::Coroutine>, listenerFade);
};

}  // namespace Game
