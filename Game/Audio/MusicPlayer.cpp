#include "Game/Audio/MusicPlayer.h"

#include <algorithm>

#include "Game/Audio/GameAudioManager.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Mathf.h"
#include "ScriptAPI/Time.h"

namespace Game {

using OrvanEngine::AudioListener;
using OrvanEngine::Time;

void MusicPlayer::Awake() {
    instance = sr::Ref<MusicPlayer>(this);
    lastMode = 0;
    currentClip = nullptr;
    requestedMode = 0;
    nextClip = nullptr;
    loop = true;
    source = GetComponent<OrvanEngine::AudioSource>();
    fadeStep = Time::get_fixedDeltaTime() / fadeDuration;
    volume = 0.f;
}

void MusicPlayer::Request(const ClipRef& clip, bool loopClip, float level) {
    RequestCut(clip, loopClip, false, level);
}

void MusicPlayer::RequestCut(const ClipRef& clip, bool loopClip, bool cut, float level) {
    requestedMode = cut || clip == currentClip ? 1 : 2;
    nextClip = clip;
    loop = loopClip;
    targetVolume = level;
}

void MusicPlayer::Stop() {
    if (source != nullptr && source->get_isPlaying()) source->Stop();
}

void MusicPlayer::SetListenerMuted(bool muted) { AudioListener::set_volume(muted ? 0.f : maxListenerVolume); }

void MusicPlayer::OnSuspend(bool suspended) {
    if (listenerFade != nullptr) StopCoroutine(listenerFade);
    listenerFade = nullptr;
    AudioListener::set_volume(0.f);
    if (!suspended) listenerFade = StartCoroutine(ListenerFadeIn());
}

bool MusicPlayer::IsOtherMusicPlaying() {
    // The device's music player is asked only on the phone; the headless
    // host has none that plays.
    return false;
}

void MusicPlayer::ActOnRequest(int32_t mode) {
    if (mode == 1 && currentClip != nextClip) {
        if (source->get_isPlaying()) source->Stop();
        source->set_loop(loop);
        currentClip = nextClip;
        source->set_clip(nextClip);
        volume = targetVolume;  // a new clip starts at its target volume at once
        source->Play();
    } else if (mode == 0 && source->get_isPlaying()) {
        source->Stop();
        currentClip = nullptr;
        nextClip = nullptr;
    }
}

void MusicPlayer::AdvanceVolume() {
    lastMode = requestedMode;
    if (requestedMode == 2) {
        volume -= fadeStep;
        if (!source->get_isPlaying() || volume <= 0.f) {
            volume = 0.f;
            requestedMode = nextClip != currentClip ? 1 : 0;
        }
    } else if (requestedMode == 1) {
        volume = OrvanEngine::Mathf::MoveTowards(volume, targetVolume, fadeStep);
    }
}

void MusicPlayer::FixedUpdate() {
    maxListenerVolume = std::max(AudioListener::get_volume(), maxListenerVolume);
    const int32_t mode = requestedMode;
    if (mode != lastMode || (nextClip != nullptr && nextClip != currentClip)) ActOnRequest(mode);
    AdvanceVolume();
    const bool audible = GameAudioManager::IsUnmuted() && GameAudioManager::get_MusicEnabled() && !IsOtherMusicPlaying();
    source->set_volume(audible ? volume : 0.f);
}

sr::Coro MusicPlayer::ListenerFadeIn() {
    const float start = Time::get_realtimeSinceStartup();
    while (Time::get_realtimeSinceStartup() - start < 1.f) co_yield nullptr;
    float last = Time::get_realtimeSinceStartup();
    float set = AudioListener::get_volume();
    while (!OrvanEngine::Mathf::Approximately(set, maxListenerVolume)) {
        co_yield nullptr;
        const float now = Time::get_realtimeSinceStartup();
        set = OrvanEngine::Mathf::MoveTowards(AudioListener::get_volume(), maxListenerVolume, now - last);
        last = now;
        AudioListener::set_volume(set);
    }
    AudioListener::set_volume(maxListenerVolume);
    listenerFade = nullptr;
}

}  // namespace Game
