// Which of the player's classes the reference scan skips: the managers,
// bundles and assets that hold no references to follow, with every class
// derived from them, whether implemented or standing in as a placeholder.
#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Object.h"

namespace {

constexpr int kSkippedClasses[] = {kClassTagManager,  kClassScriptMapper, kClassResourceManager, kClassNetworkManager,
                                   kClassAssetBundle, kClassPreloadData,  kClassScriptAsset,     kClassMesh,
                                   kClassTexture};

bool ExpectedToSkip(int classID) {
    for (int skipped : kSkippedClasses)
        if (Object::IsDerivedFromClassID(classID, skipped)) return true;
    return false;
}

TEST(ReferenceScan, EveryClassAnswersByItsRow) {
    int skipping = 0;
    for (const ClassTableEntry& row : GetClassTable()) {
        if (row.isAbstract) continue;
        Object* object = Object::CreateByClassID(row.classID);
        if (!object) continue;
        EXPECT_EQ(object->SkipInReferenceScan(), ExpectedToSkip(row.classID)) << row.name;
        if (object->SkipInReferenceScan()) ++skipping;
        DestroySingleObject(object);
    }
    // The rows themselves, the texture classes among them.
    for (int classID : {kClassTagManager, kClassScriptMapper, kClassNetworkManager, kClassScriptAsset, kClassMesh,
                        kClassTexture2D, kClassRenderTexture, kClassCubemap})
        EXPECT_TRUE(ExpectedToSkip(classID)) << classID;
    for (int classID : {kClassGameObject, kClassTransform, kClassTextAsset, kClassTimeManager})
        EXPECT_FALSE(ExpectedToSkip(classID)) << classID;
    EXPECT_GE(skipping, 8);
}

}  // namespace
