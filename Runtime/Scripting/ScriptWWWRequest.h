#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/Class.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class WWW;

// The native request a script OrvanEngine.WWW keeps in its field m_Ptr (the
// wrapper holds one reference on it). The class lists IDisposable after
// Object, so what follows the header is the interface's table pointer, not
// the field: its place comes from the class, looked up once (nothing
// derives from WWW).
inline WWW*& ScriptWWWRequestSlot(ScriptingObjectPtr www) {
    static const int32_t offset = sr::GetClassOf(www)->FieldFromName("m_Ptr")->offset;
    return *reinterpret_cast<WWW**>(reinterpret_cast<char*>(www) + offset);
}
