#pragma once
#include <string>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"

// The names a serialized script field was stored under before, from its
// FormerlySerializedAs attributes: the field of that name on the class or
// its nearest base that has one. Empty when it has none.
std::vector<std::string> GetFormerScriptFieldNames(ScriptingClassPtr klass, const std::string& field);

// The class of a script field's type (the field found as above); null when
// there is no such field or its type has no class.
ScriptingClassPtr GetScriptFieldClass(ScriptingClassPtr klass, const std::string& field);
