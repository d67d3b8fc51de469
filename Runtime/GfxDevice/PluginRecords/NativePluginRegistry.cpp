#include "Runtime/GfxDevice/PluginRecords/NativePluginRegistry.h"

#include "Runtime/Core/Misc/DynamicArray.h"

namespace {
DynamicArray<NativePluginRecord>& Records() {
    static DynamicArray<NativePluginRecord> records{kMemDynamicArray};
    return records;
}
}  // namespace

void RegisterNativePlugin(const char* name, NativeRenderEventCallback renderEvent) {
    NativePluginRecord record;
    record.name = name ? name : "";
    record.renderEvent = renderEvent;
    Records().push_back(record);
}

int GetNativePluginCount() { return int(Records().size()); }

const NativePluginRecord& GetNativePlugin(int index) { return Records()[size_t(index)]; }

void ClearNativePlugins() { Records().Clear(); }
