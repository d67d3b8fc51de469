#include "ScriptAPI/Vector4.h"

#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

sr::Ref<System::String> Vector4::ToString() const {
    return StringUtil::Format(Texts::kVector4Format, {sr::Box(x), sr::Box(y), sr::Box(z), sr::Box(w)});
}

}  // namespace OrvanEngine
