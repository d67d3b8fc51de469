#pragma once
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Object.h"

namespace OrvanEngine {

// Text or raw bytes from the data files.
class TextAsset final : public Object {
    SR_CLASS_IN("OrvanEngine", TextAsset, Object);

public:
    // The text up to its first zero byte, as UTF-8.
    sr::Ref<System::String> get_text();
    // Every byte, zero bytes included; empty when there is no data.
    sr::Ref<sr::Array<uint8_t>> get_bytes();
};

}  // namespace OrvanEngine
