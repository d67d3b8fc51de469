#include "ScriptAPI/Color32.h"

#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

sr::Ref<System::String> Color32::ToString() const {
    return StringUtil::Format(Texts::kColor32Format, {sr::Box(r), sr::Box(g), sr::Box(b), sr::Box(a)});
}

}  // namespace OrvanEngine
