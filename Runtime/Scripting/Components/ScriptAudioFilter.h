#pragma once

class AudioCustomFilter;
class AudioDSP;
class ScriptBehaviour;

// A script component's audio filter: at most one, kept in the component's
// scripting data, made through the audio module's IAudio the first time
// anything asks for its unit. Main thread.

// The unit, made when missing: null without the audio module, or, while the
// component has no filter, when its class has no "OnAudioFilterRead" or its
// game object is inactive.
AudioDSP* GetOrCreateScriptAudioFilterDSP(ScriptBehaviour& behaviour);
// The existing filter's unit, else null.
AudioDSP* GetScriptAudioFilterDSP(const ScriptBehaviour& behaviour);
AudioCustomFilter* GetScriptAudioFilter(const ScriptBehaviour& behaviour);
// Joining the behaviour managers clears the unit's bypass, leaving sets it
// (the unit made when needed).
void SetScriptAudioFilterBypass(ScriptBehaviour& behaviour, bool bypass);
// The main-thread clean-up: deletes the filter (through the installed
// deleter, which the audio scripting module sets).
void DeleteScriptAudioFilter(ScriptBehaviour& behaviour);

using AudioCustomFilterDeleter = void (*)(AudioCustomFilter* filter);
void SetAudioCustomFilterDeleter(AudioCustomFilterDeleter deleter);

// The filter's block on the mixer thread (attached to the runtime): copies
// count interleaved samples into a script float array, runs the owner's
// cached "OnAudioFilterRead"(array, channels) and copies the array back.
// False, the samples untouched, when there is no method or wrapper or the
// method threw (the invocation logs it with the owner's instance ID). A
// shared block uses one kept array of its length, reused block after block;
// any other gets a new one.
bool RunScriptAudioFilterRead(ScriptBehaviour& owner, float* samples, int count, int channels, bool shared);
