#pragma once
#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/OrvanException.h"

namespace OrvanEngine {

// What script code throws for an engine object that is missing.
class ObjectReferenceException : public System::Exception {
    SR_CLASS_IN("OrvanEngine", ObjectReferenceException, System::Exception);

public:
    ObjectReferenceException() { SetHResult(kEngineExceptionHResult); }
    explicit ObjectReferenceException(sr::Ref<System::String> text) : ObjectReferenceException() {
        message = std::move(text);
    }
    // The parameterless constructor's body: the default message.
    void Construct() override;
};

}  // namespace OrvanEngine
