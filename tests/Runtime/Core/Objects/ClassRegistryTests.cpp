// The class registry as the engine start-up leaves it (the core test
// environment has run the start-up driver).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Behaviour.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Objects/Object.h"

namespace {

std::vector<int> DerivedClasses(int base, bool onlyNonAbstract) {
    std::vector<int> ids;
    Object::FindAllDerivedClasses(base, ids, onlyNonAbstract);
    return ids;
}

// Independent of the matrix: walks the base records.
bool WalksUpTo(int classID, int baseClassID) {
    for (const ClassInfo* info = Object::GetClassInfo(classID); info; info = info->base)
        if (info->classID == baseClassID) return true;
    return false;
}

TEST(ClassRegistry, EveryTableRowIsRegisteredAndTranslatesBothWays) {
    EXPECT_EQ(Object::GetClassCount(), 236);
    EXPECT_EQ(DerivedClasses(kClassObject, false).size(), 158u);
    ASSERT_EQ(GetClassTable().size(), 158u);

    for (const ClassTableEntry& row : GetClassTable()) {
        SCOPED_TRACE(row.name);
        const ClassInfo* info = Object::GetClassInfo(row.classID);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(Object::ClassIDToString(row.classID), row.name);
        EXPECT_EQ(Object::StringToClassID(row.name), row.classID);
        EXPECT_EQ(Object::StringToClassID(std::string(row.name)), row.classID);
        EXPECT_EQ(info->isAbstract, row.isAbstract);
        EXPECT_EQ(info->base ? info->base->classID : -1, row.baseClassID);
        EXPECT_EQ(Object::GetSuperClassID(row.classID), row.baseClassID < 0 ? 0 : row.baseClassID);
        EXPECT_EQ(info->factory == nullptr, row.isAbstract);
        EXPECT_GT(info->objectSize, 0u);
    }
}

// Each row has a place of its own, so the registration order does not hang
// on the class IDs; the root alone registers only as a base.
TEST(ClassRegistry, RowsTakeDistinctPlacesInTheCallbackOrder) {
    const auto table = GetClassTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].classID, kClassObject);
    EXPECT_EQ(table[0].order, kRegisteredAsBase);
    for (size_t i = 1; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_GT(table[i].order, table[i - 1].order);
    }
}

TEST(ClassRegistry, UnregisteredIDsAndUnknownNames) {
    EXPECT_STREQ(Object::ClassIDToString(7), "");
    EXPECT_EQ(Object::GetClassInfo(7), nullptr);
    EXPECT_EQ(Object::StringToClassID("NoSuchClass"), -1);
    EXPECT_EQ(Object::StringToClassID("gameobject"), -1);  // names are case-sensitive
    EXPECT_EQ(Object::StringToClassID(""), -1);
}

TEST(ClassRegistry, DerivedFromMatrixMatchesTheBaseChains) {
    for (int c = 0; c < kClassIDCount; ++c) {
        const bool registered = Object::GetClassInfo(c) != nullptr;
        EXPECT_EQ(Object::IsDerivedFromClassID(c, c), registered) << c;
        for (int b = 0; b < kClassIDCount; ++b) {
            const bool expected = registered && Object::GetClassInfo(b) && WalksUpTo(c, b);
            if (Object::IsDerivedFromClassID(c, b) != expected) {
                ADD_FAILURE() << "IsDerivedFromClassID(" << c << ", " << b << ")";
                return;
            }
        }
    }
}

TEST(ClassRegistry, DerivedFromCases) {
    struct Case {
        int classID, baseClassID;
        bool derived;
    };
    const Case cases[] = {
        {kClassGameObject, kClassEditorExtension, true},
        {kClassGameObject, kClassObject, true},
        {kClassEditorExtension, kClassGameObject, false},
        {kClassGameManager, kClassEditorExtension, false},  // managers derive from Object directly
        {kClassTimeManager, kClassGameManager, true},
        {kClassRectTransform, kClassComponent, true},
        {kClassWheelJoint2D, kClassJoint2D, true},
        {kClassTexture2D, kClassNamedObject, true},
        {-1, kClassObject, false},
        {kClassObject, kClassIDCount, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Object::IsDerivedFromClassID(c.classID, c.baseClassID), c.derived)
            << c.classID << " from " << c.baseClassID;
}

TEST(ClassRegistry, FindAllDerivedClassesInClassIDOrder) {
    EXPECT_EQ(DerivedClasses(kClassTexture, true), (std::vector<int>{28, 84, 89, 117, 158, 171, 186}));
    EXPECT_EQ(DerivedClasses(kClassTexture, false), (std::vector<int>{27, 28, 84, 89, 117, 158, 171, 186}));
    EXPECT_EQ(DerivedClasses(kClassGameManager, true).size(), 22u);  // one per manager slot
    EXPECT_TRUE(DerivedClasses(7, false).empty());

    std::vector<int> appended{-5};
    Object::FindAllDerivedClasses(kClassCubemap, appended, true);
    EXPECT_EQ(appended, (std::vector<int>{-5, 89}));
}

TEST(ClassRegistry, SecondRegistrationOfAnIDIsIgnoredSilently) {
    LogCapture capture;
    Object::RegisterClass(kClassGameObject, kClassObject, "Impostor", 8, nullptr, true);
    EXPECT_STREQ(Object::ClassIDToString(kClassGameObject), "GameObject");
    EXPECT_EQ(Object::StringToClassID("Impostor"), -1);
    EXPECT_FALSE(Object::GetClassInfo(kClassGameObject)->isAbstract);
    EXPECT_TRUE(capture.Entries().empty());
}

int s_CallbackCalls = 0;
void FirstInitialize() { s_CallbackCalls += 1; }
void SecondInitialize() { s_CallbackCalls += 10; }

TEST(ClassRegistry, RepeatedCallbackRegistrationLogsAndKeepsTheLater) {
    const ClassCallbacks* current = GetClassCallbacks(kClassTimeManager);
    ASSERT_NE(current, nullptr);
    const ClassCallbacks original = *current;

    LogCapture capture;
    RegisterClassCallbacks(kClassTimeManager, original.registerClass, &FirstInitialize, nullptr, nullptr);
    RegisterClassCallbacks(kClassTimeManager, original.registerClass, &SecondInitialize, nullptr, nullptr);
    const ClassCallbacks kept = *GetClassCallbacks(kClassTimeManager);
    const auto entries = capture.Entries();
    RegisterClassCallbacks(kClassTimeManager, original.registerClass, original.initialize, original.postInitialize,
                           original.cleanup);

    ASSERT_EQ(entries.size(), 2u);  // the start-up registration was the first one
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.text.substr(0, entry.text.find('\n')),
                  "ClassID: 5 is already registered. ClassID's have to be unique");
        EXPECT_EQ(entry.mode, 0x8011);
        EXPECT_EQ(entry.instanceID, 0);
    }
    EXPECT_EQ(kept.initialize, &SecondInitialize);
    EXPECT_EQ(kept.registerClass, original.registerClass);
    EXPECT_EQ(s_CallbackCalls, 0);
}

TEST(ClassRegistry, RowsCarryTheirCallbacks) {
    EXPECT_EQ(GetClassCallbacks(kClassObject), nullptr);  // registered only as a base
    for (const ClassTableEntry& row : GetClassTable()) {
        if (row.order == kRegisteredAsBase) continue;
        SCOPED_TRACE(row.name);
        const ClassCallbacks* callbacks = GetClassCallbacks(row.classID);
        ASSERT_NE(callbacks, nullptr);
        EXPECT_EQ(callbacks->registerClass, row.registerClass);
        // An implemented class supplies exactly the callbacks its row lists.
        if (GetClassImplementation(row.classID)) {
            EXPECT_EQ(callbacks->initialize != nullptr, (row.callbacks & kCallbacksI) != 0);
            EXPECT_EQ(callbacks->postInitialize != nullptr, (row.callbacks & kCallbacksP) != 0);
            EXPECT_EQ(callbacks->cleanup != nullptr, (row.callbacks & kCallbacksC) != 0);
        }
    }
}

TEST(ClassRegistry, RealClassesRegisterTheirOwnFactoryAndSize) {
    EXPECT_EQ(Object::GetClassInfo(kClassObject)->objectSize, sizeof(Object));
    EXPECT_EQ(Object::GetClassInfo(kClassObject)->factory, nullptr);
    const ClassInfo* editorExtension = Object::GetClassInfo(kClassEditorExtension);
    EXPECT_EQ(editorExtension->objectSize, sizeof(EditorExtension));

    Object* object = editorExtension->factory(kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<EditorExtension*>(object), nullptr);
    EXPECT_EQ(object->GetClassID(), kClassEditorExtension);
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);
    EXPECT_EQ(object->GetInstanceID(), 0);
    DeleteObjectWithLabel(object, kMemBaseObject);
}

TEST(ClassRegistry, PlaceholdersBuildTheirNearestImplementedBase) {
    struct Case {
        int classID;
        bool isEditorExtension;
        size_t placeholderSize;
    };
    // A camera's chain reaches Behaviour; the managers' reach their bases.
    const Case cases[] = {{kClassCamera, true, sizeof(PlaceholderObject<Behaviour>)},
                          {kClassRectTransform, true, sizeof(PlaceholderObject<Transform>)},
                          {kClassAudioManager, false, sizeof(PlaceholderObject<GlobalGameManager>)},
                          {kClassSceneSettings, false, sizeof(PlaceholderObject<LevelGameManager>)},
                          {kClassWheelJoint2D, true, sizeof(PlaceholderObject<Behaviour>)},
                          {kClassTexture2D, true, sizeof(PlaceholderObject<NamedObject>)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Object::ClassIDToString(c.classID));
        const ClassInfo* info = Object::GetClassInfo(c.classID);
        ASSERT_NE(info->factory, nullptr);
        Object* object = info->factory(kMemDefault, kCreateObjectDefault);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassID(), c.classID);
        EXPECT_EQ(dynamic_cast<EditorExtension*>(object) != nullptr, c.isEditorExtension);
        EXPECT_EQ(info->objectSize, c.placeholderSize);
        DeleteObjectWithLabel(object, kMemDefault);
    }
    for (int abstractClass : {kClassBehaviour, kClassGameManager, kClassTexture, kClassCollider2D})
        EXPECT_EQ(Object::GetClassInfo(abstractClass)->factory, nullptr) << abstractClass;
}

}  // namespace
