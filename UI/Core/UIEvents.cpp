#include "UI/Core/UIEvents.h"

#include "Platform/ScriptRuntime/Exception.h"

namespace OrvanEngine::UI::detail {

void ThrowArgumentCount() {
    throw sr::Error<System::ArgumentException>("The call takes as many arguments as its event has types.");
}

void ThrowArgumentType() {
    throw sr::Error<System::ArgumentException>("An argument of the call is not of the event's type.");
}

bool CallbackMayRun(System::Object* target) { return !target || sr::Ref<System::Object>(target) != nullptr; }

}  // namespace OrvanEngine::UI::detail
