#pragma once
// How the bindings hand texts to the plug-ins' entry points and take them
// back: a text's UTF-8 lives for the one call (a null text crosses as a null
// pointer), and a text the plug-in hands back is copied and then freed.
#include <cstdlib>
#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

class NativeText {
public:
    explicit NativeText(const sr::Ref<System::String>& text)
        : m_Null(text.get() == nullptr), m_Text(m_Null ? "" : text->ToUtf8()) {}
    const char* get() const { return m_Null ? nullptr : m_Text.c_str(); }

    // The returned text as a string (null for a null pointer), freed once.
    static sr::Ref<System::String> Take(char* text) {
        if (text == nullptr) return nullptr;
        sr::Ref<System::String> copy = sr::Str(text);
        std::free(text);
        return copy;
    }

private:
    bool m_Null;
    std::string m_Text;
};

}  // namespace Game
