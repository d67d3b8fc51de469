#include "ScriptAPI/Vector2.h"

#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

sr::Ref<System::String> Vector2::ToString() const {
    return StringUtil::Format(Texts::kVector2Format, {sr::Box(x), sr::Box(y)});
}

}  // namespace OrvanEngine
