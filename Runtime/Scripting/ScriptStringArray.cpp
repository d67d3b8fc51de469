#include "Runtime/Scripting/ScriptStringArray.h"

#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

ScriptingArrayPtr ToScriptStringArray(const std::vector<EngineString>& texts) {
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr stringClass = manager ? manager->GetCommonClasses().systemString : nullptr;
    ScriptingArrayPtr array = ScriptingArrayNew(stringClass, int(sizeof(void*)), int(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        // A script string is a script object at the same address.
        ScriptingArraySetReference(array, int(i), reinterpret_cast<ScriptingObjectPtr>(
                                                      ScriptingStringNewLength(texts[i].data(), int(texts[i].size()))));
    return array;
}
