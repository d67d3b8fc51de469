#include "ScriptAPI/Time.h"

#include "ScriptAPI/InternalCalls.h"

namespace OrvanEngine {

float Time::get_deltaTime() { return InternalCalls::Time_DeltaTime(); }

}  // namespace OrvanEngine
