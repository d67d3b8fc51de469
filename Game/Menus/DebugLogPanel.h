#pragma once
#include <cstdint>

#include "Kits/Panelkit/UILabel.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Lines logged to the engine's log and kept for a label: each shown after
// its number.
class DebugLogPanel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(DebugLogPanel, OrvanEngine::ScriptBehaviour);

public:
    using LineQueue = System::Collections::Generic::Queue<sr::Ref<System::String>>;
    static constexpr int32_t kMaxLines = 20;

    SR_STATIC_FIELD(sr::Ref<Panelkit::UILabel>, label);
    SR_STATIC_FIELD(sr::Ref<LineQueue>, lines);
    SR_STATIC_FIELD(int32_t, firstLineNumber) = 0;

    // Logs the text and keeps it, dropping the oldest beyond kMaxLines.
    static void Log(const sr::Ref<System::String>& text);
    // The kept lines onto the label.
    static void Refresh();
    static sr::Ref<System::String> Text();

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
