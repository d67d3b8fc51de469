#include "ScriptAPI/StringUtil.h"

#include "Platform/ScriptRuntime/Format.h"

namespace OrvanEngine {

sr::Ref<System::String> StringUtil::Format(const sr::Ref<System::String>& format,
                                           const sr::Ref<sr::Array<sr::Ref<System::Object>>>& args) {
    return sr::FormatComposite(format.get(), args.get());
}

sr::Ref<System::String> StringUtil::Format(std::string_view format, std::initializer_list<sr::Ref<System::Object>> args) {
    return sr::FormatComposite(format, args);
}

}  // namespace OrvanEngine
