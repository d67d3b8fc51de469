#include "Runtime/Core/Objects/ClassImplementation.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogMessage.h"

namespace {

// Filled from static initialisers: a fixed table needs no allocation and no
// constructor that could run after a provider.
struct ImplementationTable {
    ClassImplementation entries[kClassIDCount];
    bool provided[kClassIDCount];
    // Refusals are kept to be reported once logging can be relied on.
    static constexpr int kRefusalCapacity = 16;
    struct Refusal {
        int classID;
        const char* name;
    } refusals[kRefusalCapacity];
    int refusedCount;
};

ImplementationTable& GetImplementationTable() {
    static ImplementationTable table{};
    return table;
}

}  // namespace

void ProvideClassImplementation(const ClassImplementation& implementation) {
    ImplementationTable& table = GetImplementationTable();
    const int id = implementation.classID;
    if (id < 0 || id >= kClassIDCount || table.provided[id]) {
        if (table.refusedCount < ImplementationTable::kRefusalCapacity)
            table.refusals[table.refusedCount] = {id, implementation.name};
        ++table.refusedCount;
        return;
    }
    table.entries[id] = implementation;
    table.provided[id] = true;
}

const ClassImplementation* GetClassImplementation(int classID) {
    if (classID < 0 || classID >= kClassIDCount) return nullptr;
    ImplementationTable& table = GetImplementationTable();
    return table.provided[classID] ? &table.entries[classID] : nullptr;
}

int GetRefusedClassImplementationCount() { return GetImplementationTable().refusedCount; }

void ReportRefusedClassImplementations() {
    ImplementationTable& table = GetImplementationTable();
    const int kept = table.refusedCount < ImplementationTable::kRefusalCapacity ? table.refusedCount
                                                                                  : ImplementationTable::kRefusalCapacity;
    for (int i = 0; i < kept; ++i) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "Class implementation '%s' for ClassID: %d was refused: the ID is out of range or already "
                      "implemented",
                      table.refusals[i].name ? table.refusals[i].name : "", table.refusals[i].classID);
        LogMessage(text, 0, __FILE__, __LINE__, kLogError, 0, 0);
    }
}
