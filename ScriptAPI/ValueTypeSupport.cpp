#include "ScriptAPI/ValueTypeSupport.h"

namespace OrvanEngine::detail {

void ThrowInvalidIndex(const char* message) { throw sr::Error<System::IndexOutOfRangeException>(message); }

}  // namespace OrvanEngine::detail
