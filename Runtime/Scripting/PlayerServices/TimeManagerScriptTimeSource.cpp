// The script API's clocks over the player's time manager.
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/Components/ScriptTimeSource.h"

namespace {

class TimeManagerScriptTimeSource final : public ScriptTimeSource {
public:
    double GetActiveTime() const override { return Get() ? Get()->GetCurTime() : 0.0; }
    double GetLevelLoadOffset() const override { return Get() ? Get()->GetLevelStartOffset() : 0.0; }
    float GetDeltaTime() const override { return Get() ? Get()->GetDeltaTime() : 0.0f; }
    float GetSmoothDeltaTime() const override { return Get() ? Get()->GetSmoothDeltaTime() : 0.0f; }
    double GetUnscaledTime() const override { return Get() ? Get()->GetRealtimeAtFrameStart() : 0.0; }
    double GetUnscaledDeltaTime() const override { return Get() ? Get()->GetRealFrameDelta() : 0.0; }
    float GetFixedDeltaTime() const override { return Get() ? Get()->GetFixedDeltaTime() : 0.0f; }
    float GetMaximumDeltaTime() const override { return Get() ? Get()->GetMaximumDeltaTime() : 0.0f; }
    float GetTimeScale() const override { return Get() ? Get()->GetTimeScale() : 1.0f; }
    void SetTimeScale(float scale) override {
        if (TimeManager* manager = Get()) manager->SetTimeScale(scale);
    }
    int32_t GetFrameCount() const override { return Get() ? Get()->GetFrameCount() : 0; }
    double GetRealtime() const override { return Get() ? Get()->GetRealtime() : 0.0; }

private:
    static TimeManager* Get() { return GetTimeManager(); }
};

}  // namespace

void InstallTimeManagerScriptTimeSource() {
    static TimeManagerScriptTimeSource source;
    SetScriptTimeSource(&source);
}
