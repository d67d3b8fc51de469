#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Coro.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/TimeSpan.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Each text stays `interval` real seconds, in the order Text1, Text2,
// Text4, Text3; an empty one shows the fallback.
class RotatingTextLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RotatingTextLabel, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, interval) = 5.f;
    SR_NONSERIALIZED_FIELD(int32_t, lastIndex) = -1;
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UILabel>, label);

    // The step of the cycle at that real time.
    int32_t IndexAt(float realtime) const;
    static sr::Ref<System::String> TextOf(int32_t index);
    void SetText(const sr::Ref<System::String>& text);

private:
    SR_METHOD(Awake);
    SR_METHOD(Update);
    void Awake();
    void Update();
};

}  // namespace Game
