#pragma once
#include <cstdint>
#include <string_view>

#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/File.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/Xml.h"

namespace Game {

// A class of the scripts as the game's code inspects it: its methods and
// fields by name, and the game's own classes by their full name.
class ReflectedType : public System::Object {
    SR_CLASS(ReflectedType, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    static sr::Ref<ReflectedType> New(const sr::Class* type);
    // The class of that full name in the game's own image, or null.
    static sr::Ref<ReflectedType> FindType(const StringRef& name);

    const sr::Class* type = nullptr;

    // Null when the binding flags admit no method of the name.
    const sr::Method* GetMethod(const StringRef& name, uint32_t bindingFlags) const;
    const sr::Field* GetField(const StringRef& name) const;
    // The instance fields with kInstance, the static ones with kStatic, of
    // the access the flags name, the class's own first, then its bases'.
    std::vector<const sr::Field*> GetFields(uint32_t bindingFlags) const;
    // Whether a value of other's class can be held as this class.
    bool IsAssignableFrom(const sr::Ref<ReflectedType>& other) const;
    StringRef get_Name() const;
    StringRef get_FullName() const;
};

}  // namespace Game
