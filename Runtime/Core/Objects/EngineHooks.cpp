#include "Runtime/Core/Objects/EngineHooks.h"

#include <algorithm>

namespace {

struct HookPoint {
    struct Entry {
        int orderKey;
        int sequence;  // registration order, so equal keys run the same way every time
        StartupFunction function;
    };
    Entry entries[kEngineHookCapacityPerPoint];
    int count;
};

// Filled from static initialisers: fixed storage, no constructor.
struct HookTable {
    HookPoint points[kEngineHookCount];
    int refused;
};

HookTable& GetHookTable() {
    static HookTable table{};
    return table;
}

}  // namespace

void RegisterEngineHook(EngineHookPoint point, StartupFunction function, int orderKey) {
    HookTable& table = GetHookTable();
    if (point < 0 || point >= kEngineHookCount || !function) {
        ++table.refused;
        return;
    }
    HookPoint& hooks = table.points[point];
    if (hooks.count >= kEngineHookCapacityPerPoint) {
        ++table.refused;
        return;
    }
    hooks.entries[hooks.count] = {orderKey, hooks.count, function};
    ++hooks.count;
}

bool HasEngineHook(EngineHookPoint point, StartupFunction function) {
    if (point < 0 || point >= kEngineHookCount) return false;
    const HookPoint& hooks = GetHookTable().points[point];
    for (int i = 0; i < hooks.count; ++i)
        if (hooks.entries[i].function == function) return true;
    return false;
}

void RunEngineHook(EngineHookPoint point) {
    if (point < 0 || point >= kEngineHookCount) return;
    HookPoint& hooks = GetHookTable().points[point];
    std::sort(hooks.entries, hooks.entries + hooks.count, [](const HookPoint::Entry& a, const HookPoint::Entry& b) {
        return a.orderKey != b.orderKey ? a.orderKey < b.orderKey : a.sequence < b.sequence;
    });
    for (int i = 0; i < hooks.count; ++i) hooks.entries[i].function();
}

int GetRefusedEngineHookCount() { return GetHookTable().refused; }
