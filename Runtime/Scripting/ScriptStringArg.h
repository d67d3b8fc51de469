#pragma once
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingFacade.h"

// A string argument of an internal call, converted to UTF-8 at entry; a null
// script string arrives as the empty text unless the body asks IsNull.
class ScriptStringArg {
public:
    explicit ScriptStringArg(ScriptingStringPtr string) : m_IsNull(string == nullptr), m_Text(ScriptingStringToUtf8(string)) {}

    bool IsNull() const { return m_IsNull; }
    const EngineString& Text() const { return m_Text; }
    const char* c_str() const { return m_Text.c_str(); }
    operator const EngineString&() const { return m_Text; }

private:
    bool m_IsNull;
    EngineString m_Text;
};
