#include "ScriptAPI/Color.h"

#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

sr::Ref<System::String> Color::ToString() const {
    return StringUtil::Format(Texts::kColorFormat, {sr::Box(r), sr::Box(g), sr::Box(b), sr::Box(a)});
}

}  // namespace OrvanEngine
