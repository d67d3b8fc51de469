#include "Platform/ScriptRuntime/Box.h"

namespace sr {

System::Object* Box(const Class* klass, const void* data) {
    if (!klass || !data) return nullptr;
    if (!klass->IsValueType()) return *static_cast<System::Object* const*>(data);
    auto box = klass->BoxFunction();
    return box ? box(data) : nullptr;
}

}  // namespace sr
