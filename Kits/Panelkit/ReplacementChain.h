#pragma once
#include <algorithm>
#include <vector>

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

namespace Panelkit {

// Follows `replacement` from `start` to the chain's end. A chain that comes
// back to one it passed ends there, and says so once per start.
template <class T>
sr::Ref<T> ResolveReplacement(T& start, bool& warned, const char* kind) {
    // Most have none: asked for every widget each time a panel fills.
    if (start.replacement == nullptr) return sr::Ref<T>(&start);
    std::vector<T*> seen{&start};
    sr::Ref<T> current(&start);
    while (current->replacement != nullptr) {
        T* next = current->replacement.get();
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) {
            if (!warned) {
                warned = true;
                OrvanEngine::Debug::LogWarning(
                    sr::Ref<System::Object>(sr::Str(kind) + sr::Str(" ") + start.get_gameObject()->get_name() +
                                            sr::Str(": its replacements come back to ") +
                                            next->get_gameObject()->get_name() + sr::Str("; the chain ends there")),
                    sr::Ref<OrvanEngine::Object>(&start));
            }
            break;
        }
        seen.push_back(next);
        current = current->replacement;
    }
    return current;
}

}  // namespace Panelkit
