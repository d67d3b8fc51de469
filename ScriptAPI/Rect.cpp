#include "ScriptAPI/Rect.h"

#include "ScriptAPI/StringUtil.h"

namespace OrvanEngine {

sr::Ref<System::String> Rect::ToString() const {
    return StringUtil::Format(Texts::kRectFormat, {sr::Box(x), sr::Box(y), sr::Box(width), sr::Box(height)});
}

}  // namespace OrvanEngine
