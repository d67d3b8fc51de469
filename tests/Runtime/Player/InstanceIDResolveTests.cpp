#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/PersistentManager.h"

namespace {

// Loads a fresh game object under every positive ID it is asked for.
class RecordingPersistentManager final : public FilelessPersistentManager {
public:
    std::vector<int> loads;
    Object* LoadObject(int instanceID) override {
        loads.push_back(instanceID);
        return instanceID > 0 ? Object::CreateByClassID(kClassGameObject, instanceID) : nullptr;
    }
};

TEST(InstanceIDResolve, ZeroIsNullWithoutALookupAndADestroyedPersistentIDIsReloaded) {
    RecordingPersistentManager files;
    PersistentManager& installed = GetPersistentManager();
    SetPersistentManager(&files);

    EXPECT_EQ(PPtr<Orvan::GameObject>::Resolve(0), nullptr);
    EXPECT_TRUE(files.loads.empty());

    Object* loaded = Object::CreateByClassID(kClassGameObject, 4242);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(PPtr<Orvan::GameObject>::Resolve(4242), loaded);  // from the map
    EXPECT_TRUE(files.loads.empty());

    DestroySingleObject(loaded);
    Object* reloaded = PPtr<Orvan::GameObject>::Resolve(4242);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->GetInstanceID(), 4242);
    EXPECT_EQ(files.loads, (std::vector<int>{4242}));
    DestroySingleObject(reloaded);

    // A runtime (negative) ID that is gone stays gone.
    Object* runtime = Object::CreateByClassID(kClassGameObject);
    const int runtimeID = runtime->GetInstanceID();
    ASSERT_LT(runtimeID, 0);
    DestroySingleObject(runtime);
    EXPECT_EQ(PPtr<Orvan::GameObject>::Resolve(runtimeID), nullptr);
    EXPECT_EQ(files.loads.size(), 1u);

    SetPersistentManager(&installed);
}

}  // namespace
