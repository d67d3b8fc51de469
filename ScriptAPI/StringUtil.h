#pragma once
#include <initializer_list>
#include <string_view>

#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// The class library's composite formatting as the value types' ToString uses
// it: "{0:F3}" and friends (Platform/ScriptRuntime/Format.h).
struct StringUtil {
    static sr::Ref<System::String> Format(const sr::Ref<System::String>& format,
                                          const sr::Ref<sr::Array<sr::Ref<System::Object>>>& args);
    static sr::Ref<System::String> Format(std::string_view format, std::initializer_list<sr::Ref<System::Object>> args);
};

}  // namespace OrvanEngine
