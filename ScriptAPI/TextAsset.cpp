#include "ScriptAPI/TextAsset.h"

#include "ScriptAPI/BehaviourInternalCalls.h"

namespace OrvanEngine {

sr::Ref<System::String> TextAsset::get_text() {
    return sr::Ref<System::String>(BehaviourInternalCalls::TextAsset_GetText(this));
}

sr::Ref<sr::Array<uint8_t>> TextAsset::get_bytes() {
    return sr::Ref<sr::Array<uint8_t>>(
        static_cast<sr::Array<uint8_t>*>(BehaviourInternalCalls::TextAsset_GetBytes(this)));
}

}  // namespace OrvanEngine
