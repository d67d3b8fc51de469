#pragma once
// The analytics manager's helpers: the screen's context code, the start of
// the cloud-analytics package and the debug assertions.
#include <cstdint>

#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Sets the analytics context code of the screen it sits on as it starts and
// each time the screen is shown again; a few screens opened from others get
// a code of their own.
class AnalyticsContextSetter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(AnalyticsContextSetter, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, m_Context) = 0;  // the screen's own code

    void Apply();
    // The code a screen of own code m gives after the current code c.
    static int32_t NextCode(int32_t c, int32_t m);

protected:
    SR_METHOD(Start);
    SR_METHOD(OnEnable);
    void Start() {
        started = true;
        Apply();
    }
    void OnEnable() {
        if (started) Apply();
    }

private:
    SR_NONSERIALIZED_FIELD(bool, started) = false;
};

// The engine's cloud-analytics package, as a recorder of its start.
class CloudAnalytics : public System::Object {
    SR_CLASS(CloudAnalytics, System::Object);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    static void Start(const sr::Ref<System::String>& projectId);
    SR_STATIC_FIELD(sr::Ref<TextList>, started);  // the project identifiers, made at first use
};

// Hands the build's analytics project identifier to the cloud-analytics
// package as it starts.
class CloudAnalyticsStarter : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(CloudAnalyticsStarter, OrvanEngine::ScriptBehaviour);

protected:
    SR_METHOD(Start);
    void Start();
};

// A failed check in the player logs its message as an error and pauses the
// player; in the editor while not playing it throws OrvanException.
class DebugAssert : public System::Object {
    SR_CLASS(DebugAssert, System::Object);

public:
    static void IsTrue(bool condition, const sr::Ref<System::Object>& message);
    static void IsNotNull(const sr::Ref<System::Object>& object, const sr::Ref<System::Object>& message);

private:
    static void Fail(const sr::Ref<System::Object>& message);
};

}  // namespace Game
