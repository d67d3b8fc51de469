#include "Runtime/Scripting/ScriptFieldRenames.h"

#include "Platform/ScriptRuntime/Class.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

std::vector<std::string> GetFormerScriptFieldNames(ScriptingClassPtr klass, const std::string& field) {
    std::vector<std::string> names;
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr attribute = manager ? manager->GetCommonClasses().formerlySerializedAsAttribute : nullptr;
    ScriptingFieldPtr oldName = attribute ? ScriptingClassGetFieldFromName(attribute, "m_oldName") : nullptr;
    if (!oldName) return names;
    for (ScriptingClassPtr c = klass; c; c = c->Parent())
        for (const sr::Field* f : c->Fields()) {
            if (f->name != field) continue;
            for (const auto& attr : f->attributes) {
                if (!attr.get() || ScriptingObjectGetClass(attr.get()) != attribute) continue;
                auto* base = reinterpret_cast<char*>(attr.get()) + ScriptingFieldGetOffset(oldName);
                if (ScriptingStringPtr text = *reinterpret_cast<ScriptingStringPtr*>(base))
                    names.emplace_back(ScriptingStringToUtf8(text).c_str());
            }
            return names;
        }
    return names;
}

ScriptingClassPtr GetScriptFieldClass(ScriptingClassPtr klass, const std::string& field) {
    for (ScriptingClassPtr c = klass; c; c = c->Parent())
        for (const sr::Field* f : c->Fields())
            if (f->name == field) return f->type ? ScriptingClassFromType(f->type) : nullptr;
    return nullptr;
}
