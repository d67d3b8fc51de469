#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/String.h"

namespace OrvanEngine {

// The running player as script code sees it.
struct Application {
    static int32_t get_platform();
    static sr::Ref<System::String> get_orvanVersion();
    static bool get_isEditor();
    static bool get_isWebPlayer();
    // The device language's number; 40 when it has none.
    static int32_t get_systemLanguage();
};

}  // namespace OrvanEngine
