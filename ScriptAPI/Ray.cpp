#include "ScriptAPI/Ray.h"

#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

sr::Ref<System::String> Ray::ToString() const {
    return StringUtil::Format(Texts::kRayFormat, {sr::Box(origin), sr::Box(direction)});
}

}  // namespace OrvanEngine
