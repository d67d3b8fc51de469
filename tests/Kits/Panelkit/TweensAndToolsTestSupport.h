#pragma once
// Live game objects for the kit's tweens and tools: the engine and the
// script runtime started once for the binary (with the "Panelkit" image and
// the probe below), frames run by a script frame clock and the update pass.
#include <gtest/gtest.h>

#include <vector>

#include "Kits/Panelkit/PanelkitImage.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "tests/Runtime/Scripting/ScriptFrameClock.h"
#include "tests/Runtime/Scripting/ScriptingTestSupport.h"

namespace panelkittest {

// Counts what reaches it by name.
class Probe : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("PanelkitTest", Probe, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, finished) = 0;
    SR_FIELD(int32_t, parentChanges) = 0;
    SR_FIELD(int32_t, choices) = 0;
    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, chosen);

    void Finished() { ++finished; }
    void ParentHasChanged() { ++parentChanges; }
    void Choose(sr::Ref<OrvanEngine::GameObject> clicked) {
        ++choices;
        chosen = clicked;
    }

private:
    SR_METHOD(Finished);
    SR_METHOD(ParentHasChanged);
    SR_METHOD(Choose);
};

class KitTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override { clock.Start(kFrame); }
    void TearDown() override;

    sr::Ref<OrvanEngine::GameObject> Make(const char* name, const sr::Ref<OrvanEngine::GameObject>& parent = nullptr);
    // One frame of that many real seconds: the clocks move on, then the
    // update pass runs (each component's first frame starts it first).
    void Frame(double seconds = kFrame);
    // The update pass alone, within the current frame.
    void UpdatePass();
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    scriptingtest::ScopedScriptManager scripts{{"OrvanEngine.dll", "Panelkit.dll", "PanelkitTest.dll"}};
    scriptingtest::ScriptFrameClock clock;
    std::vector<int> made;
};

}  // namespace panelkittest
