#pragma once
#include <type_traits>

#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptAPI/Color.h"

namespace OrvanEngine::UI {

// Compare-and-assign behind the UI properties: each stores the new value
// only when it differs from the current one and says whether it did, so a
// setter does its follow-up work only on a real change.
struct PropertyUpdate {
    // Unequal when any component differs as floats (a not-a-number
    // component always differs).
    static bool SetColor(Color& current, Color value) {
        if (current.r == value.r && current.g == value.g && current.b == value.b && current.a == value.a)
            return false;
        current = value;
        return true;
    }

    // By the value type's own equality: numbers by value (two not-a-number
    // values are equal), enumerations by their number, structures field by
    // field.
    template <class T>
    static bool SetValue(T& current, T value) {
        if (Same(current, value)) return false;
        current = value;
        return true;
    }

    // Unchanged when both are null, or when the current one says it equals
    // the new one.
    template <class T>
    static bool SetReference(sr::Ref<T>& current, const sr::Ref<T>& value) {
        if (!current.get() && !value.get()) return false;
        if (current.get() && current->Equals(value.get())) return false;
        current = value;
        return true;
    }

private:
    template <class T>
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) return a == b || (a != a && b != b);
        else return a == b;
    }
};

}  // namespace OrvanEngine::UI
