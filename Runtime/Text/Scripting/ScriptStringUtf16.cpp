#include "Runtime/Text/Scripting/ScriptStringUtf16.h"

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Scripting/ScriptingFacade.h"

std::u16string ScriptingStringToUtf16(ScriptingStringPtr text) {
    if (!text) return {};
    const EngineString utf8 = ScriptingStringToUtf8(text);
    std::u16string out(utf8.size(), u'\0');
    size_t count = 0;
    UTF8ToUTF16(utf8.c_str(), utf8.size(), reinterpret_cast<uint16_t*>(out.data()), &count);
    out.resize(count);
    return out;
}
