#pragma once
#include <cstdint>

// What the script API reads of the engine's time manager. The bridge sits
// below the player, so the player's side installs the source at start-up
// (Runtime/Scripting/PlayerServices); tests install their own.
class ScriptTimeSource {
public:
    virtual ~ScriptTimeSource() = default;
    virtual double GetActiveTime() const = 0;
    virtual double GetLevelLoadOffset() const = 0;
    virtual float GetDeltaTime() const = 0;
    virtual float GetSmoothDeltaTime() const = 0;
    virtual double GetUnscaledTime() const = 0;
    virtual double GetUnscaledDeltaTime() const = 0;
    virtual float GetFixedDeltaTime() const = 0;
    virtual float GetMaximumDeltaTime() const = 0;
    virtual float GetTimeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
    virtual int32_t GetFrameCount() const = 0;
    virtual double GetRealtime() const = 0;
};

// Null restores none: the calls then answer 0 (the scale 1).
void SetScriptTimeSource(ScriptTimeSource* source);
ScriptTimeSource* GetScriptTimeSource();
