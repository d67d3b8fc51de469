#pragma once
// Sound in the game's tests: the audio source's engine calls answered by a
// fake, and audio clips made for a test case.
#include <map>
#include <vector>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace gametest {

// The audio source's engine calls, answered by the tests (the test binary's
// engine has no audio module): each source's settings and whether it plays or is paused.
struct FakeAudio {
    struct Source {
        float volume = 1.f, pitch = 1.f;
        OrvanEngine::AudioClip* clip = nullptr;
        bool playing = false, paused = false, loop = false;
        int plays = 0, resumes = 0;
    };
    static inline std::map<OrvanEngine::AudioSource*, Source> sources;
    static inline float listener = 1.f;

    // How often the clip was started, and whether a source still plays it.
    static int Plays(const sr::Ref<OrvanEngine::AudioClip>& clip) {
        int plays = 0;
        for (const auto& [source, state] : sources) plays += state.clip == clip.get() ? state.plays : 0;
        return plays;
    }
    static bool Sounding(const sr::Ref<OrvanEngine::AudioClip>& clip) {
        for (const auto& [source, state] : sources)
            if (state.clip == clip.get() && state.playing) return true;
        return false;
    }
    // The settings of the pooled source behind an effect's handle.
    static Source& Of(const sr::Ref<OrvanEngine::Transform>& handle) {
        return sources[handle->get_gameObject()->GetComponent<OrvanEngine::AudioSource>().get()];
    }

    static void Install() {
        static const bool installed = [] {
            sr::AddInternalCall("OrvanEngine.AudioListener::get_volume()", +[] { return listener; });
            sr::AddInternalCall("OrvanEngine.AudioListener::set_volume(System.Single)", +[](float v) { listener = v; });
            sr::AddInternalCall("OrvanEngine.AudioSource::get_volume()", +[](OrvanEngine::AudioSource* s) { return sources[s].volume; });
            sr::AddInternalCall("OrvanEngine.AudioSource::set_volume(System.Single)",
                                +[](OrvanEngine::AudioSource* s, float v) { sources[s].volume = v; });
            sr::AddInternalCall("OrvanEngine.AudioSource::get_pitch()", +[](OrvanEngine::AudioSource* s) { return sources[s].pitch; });
            sr::AddInternalCall("OrvanEngine.AudioSource::set_pitch(System.Single)",
                                +[](OrvanEngine::AudioSource* s, float v) { sources[s].pitch = v; });
            sr::AddInternalCall("OrvanEngine.AudioSource::set_clip(OrvanEngine.AudioClip)",
                                +[](OrvanEngine::AudioSource* s, OrvanEngine::AudioClip* c) { sources[s].clip = c; });
            sr::AddInternalCall("OrvanEngine.AudioSource::Play(System.UInt64)", +[](OrvanEngine::AudioSource* s, uint64_t) {
                Source& source = sources[s];
                source.resumes += source.paused ? 1 : 0;
                source.plays += source.paused ? 0 : 1;
                source.playing = true;
                source.paused = false;
            });
            sr::AddInternalCall("OrvanEngine.AudioSource::Stop()",
                                +[](OrvanEngine::AudioSource* s) { sources[s].playing = sources[s].paused = false; });
            sr::AddInternalCall("OrvanEngine.AudioSource::INTERNAL_CALL_Pause(OrvanEngine.AudioSource)",
                                +[](OrvanEngine::AudioSource* s) {
                                    sources[s].paused = sources[s].playing;
                                    sources[s].playing = false;
                                });
            sr::AddInternalCall("OrvanEngine.AudioSource::get_isPlaying()", +[](OrvanEngine::AudioSource* s) { return sources[s].playing; });
            sr::AddInternalCall("OrvanEngine.AudioSource::set_loop(System.Boolean)",
                                +[](OrvanEngine::AudioSource* s, bool v) { sources[s].loop = v; });
            sr::AddInternalCall("OrvanEngine.AudioSource::set_playOnAwake(System.Boolean)", +[](OrvanEngine::AudioSource*, bool) {});
            return true;
        }();
        (void)installed;
        sources.clear();
        listener = 1.f;
    }
};

// Audio clips made for one test case; DestroyAll ends them.
class TestAudioClips {
public:
    sr::Ref<OrvanEngine::AudioClip> Make() {
        Object* native = Object::CreateByClassID(kClassAudioClip);
        native->Reset();
        made.push_back(native);
        return sr::Ref<OrvanEngine::AudioClip>(static_cast<OrvanEngine::AudioClip*>(GetOrCreateScriptingWrapper(native)));
    }
    void DestroyAll() {
        for (Object* clip : made) DestroySingleObject(clip);
        made.clear();
    }

private:
    std::vector<Object*> made;
};

}  // namespace gametest
