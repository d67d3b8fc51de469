#pragma once
#include "Platform/ScriptRuntime/Exception.h"

namespace OrvanEngine {

// The HRESULT of the engine's two exception types.
inline constexpr int32_t kEngineExceptionHResult = static_cast<int32_t>(0x80004003u);

// The engine's own script exception: what internal-call bodies raise, by
// namespace and class name, when engine state forbids a call.
class OrvanException : public System::Exception {
    SR_CLASS_IN("OrvanEngine", OrvanException, System::Exception);

public:
    OrvanException() { SetHResult(kEngineExceptionHResult); }
    explicit OrvanException(sr::Ref<System::String> text) : OrvanException() { message = std::move(text); }
    OrvanException(sr::Ref<System::String> text, sr::Ref<System::Exception> inner) : OrvanException() {
        message = std::move(text);
        innerException = std::move(inner);
    }
    // The parameterless constructor's body: the default message.
    void Construct() override;
};

}  // namespace OrvanEngine
