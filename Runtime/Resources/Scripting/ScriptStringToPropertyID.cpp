#include "Runtime/Resources/Scripting/ScriptStringToPropertyID.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Scripting/ScriptingFacade.h"

int ScriptStringToPropertyID(ScriptingStringPtr name) {
    if (!name) return -1;
    // The converted text is an owning value: it goes on every way out.
    const EngineString text = ScriptingStringToUtf8(name);
    FastPropertyName property;
    property.Init(text.c_str());
    return property.index;
}
