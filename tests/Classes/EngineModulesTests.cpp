// The shell's module list: every module's class rows reach the class table,
// and no two modules claim one class ID.
#include <gtest/gtest.h>

#include "Classes/EngineModules.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

TEST(EngineModules, EveryClassIDHasOneModulesRow) {
    RegisterEngineModules(GetModuleRegistry());
    EXPECT_EQ(GetRefusedClassRowCount(), 0);
    EXPECT_EQ(GetClassTable().size(), 158u);
    for (const int id : {kClassMesh, kClassCamera, kClassTimeManager, kClassParticleSystem, kClassFont,
                         kClassResourceManager, kClassAssetBundle, kClassScriptAsset}) {
        const ClassTableEntry* row = FindClassTableEntry(id);
        EXPECT_NE(row, nullptr) << id;
    }
}
