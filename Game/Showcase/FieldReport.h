#pragma once
#include <cstdint>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/Vector3.h"

namespace Showcase {

// A nested serializable value: stored inside its owner's data.
class FieldTuning : public System::Object {
    SR_CLASS_IN("Showcase", FieldTuning, System::Object);
    SR_SERIALIZABLE();

public:
    SR_FIELD(float, gain) = 1.0f;
    SR_FIELD(sr::Ref<System::String>, note);
};

// Logs, once at its start, every serialized field it was given: the line
// is how a level shows that its data reached the script.
class FieldReport : public OrvanEngine::ScriptBehaviour {
    SR_CLASS_IN("Showcase", FieldReport, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(float, speed) = 0.0f;
    SR_FIELD(int32_t, count) = 0;
    SR_FIELD(bool, enabledAtStart) = false;
    SR_FIELD(sr::Ref<System::String>, label);
    SR_FIELD(OrvanEngine::Vector3, offset);
    SR_FIELD(sr::Ref<OrvanEngine::Transform>, target);
    SR_FIELD(sr::Ref<sr::Array<float>>, weights);
    SR_FIELD(sr::Ref<sr::Array<sr::Ref<System::String>>>, tags);
    SR_FIELD(sr::Ref<FieldTuning>, tuning);
    // Another report, named at the end of the line when set.
    SR_FIELD(sr::Ref<FieldReport>, peer);

    // "FieldReport speed=... count=... ..." with every field in order (the
    // peer's object name last, only when there is one).
    std::string Describe();

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Showcase
