#include "ScriptAPI/LayerMask.h"

#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {

InternalCallCell<System::String*(int32_t)> s_LayerToName{"OrvanEngine.LayerMask::LayerToName(System.Int32)"};
InternalCallCell<int32_t(System::String*)> s_NameToLayer{"OrvanEngine.LayerMask::NameToLayer(System.String)"};

}  // namespace

sr::Ref<System::String> LayerMask::LayerToName(int32_t layer) { return sr::Ref<System::String>(s_LayerToName(layer)); }

int32_t LayerMask::NameToLayer(sr::Ref<System::String> layerName) { return s_NameToLayer(layerName.get()); }

int32_t LayerMask::GetMask(sr::Ref<sr::Array<sr::Ref<System::String>>> layerNames) {
    if (!layerNames) sr::detail::ThrowNullReference();
    int32_t mask = 0;
    for (const sr::Ref<System::String>& name : *layerNames) {
        const int32_t layer = NameToLayer(name);
        if (layer != 0) mask = int32_t(uint32_t(mask) | (1u << (uint32_t(layer) & 31u)));
    }
    return mask;
}

}  // namespace OrvanEngine
