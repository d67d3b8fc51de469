#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Animation/CurveBindings.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"

using CoreTest::Attach;
using CoreTest::DestroyHierarchy;
using CoreTest::NewGameObject;
using CoreTest::TransformOf;

TEST(BuildBoundCurves, TransformsFieldsActiveStateAndMissingPaths) {
    Orvan::GameObject* root = NewGameObject("Root");
    Orvan::GameObject* pivot = NewGameObject("Pivot");
    Orvan::GameObject* cube = NewGameObject("Cube");
    Attach(pivot, root);
    Attach(cube, pivot);

    CurveKey keys[] = {
        {"Pivot", 4, "m_LocalRotation", nullptr, 0},     {"Pivot/Cube", 4, "m_LocalPosition", nullptr, 0},
        {"Pivot/Cube", 4, "m_LocalPosition.x", nullptr, 0}, {"Pivot", 1, "m_IsActive", nullptr, 0},
        {"No/Such", 4, "m_LocalScale", nullptr, 0},      {"Pivot", 4, "m_LocalRotation", nullptr, 0},
    };
    CurveKeySet set;
    std::vector<int32_t> slots;
    for (CurveKey& key : keys) slots.push_back(AddCurveKey(set, key));
    EXPECT_EQ(slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 0}));

    std::vector<LegacyBoundCurve> curves;
    std::vector<Transform*> transforms;
    uint32_t mask = 0;
    BuildBoundCurves(GetTypeTreeCache(), set, TransformOf(root), curves, transforms, mask);
    ASSERT_EQ(curves.size(), 5u);
    Transform& pivotTransform = TransformOf(pivot);
    Transform& cubeTransform = TransformOf(cube);
    EXPECT_EQ(curves[0].boundType, kBoundRotation);
    EXPECT_EQ(curves[0].value, &pivotTransform.GetLocalRotation());
    EXPECT_EQ(curves[0].targetInstanceID, pivotTransform.GetInstanceID());
    EXPECT_EQ(curves[1].boundType, kBoundPosition);
    // Through the type tree: the float x inside the local position.
    EXPECT_EQ(curves[2].boundType, kBoundFloat);
    EXPECT_EQ(curves[2].value, &cubeTransform.GetLocalPosition().x);
    EXPECT_EQ(curves[3].boundType, kBoundActiveState);
    EXPECT_EQ(curves[3].target, pivot);
    EXPECT_EQ(curves[4].boundType, kBoundUnbound);  // the slot stays valid
    // The top-most animated transform only, with rotation and position bits.
    EXPECT_EQ(transforms, (std::vector<Transform*>{&pivotTransform}));
    EXPECT_EQ(mask, 3u);

    // A leading "/" starts at the hierarchy's root.
    EXPECT_EQ(FindTransformByPath(cubeTransform, "/Pivot/Cube"), &cubeTransform);
    EXPECT_EQ(FindTransformByPath(TransformOf(root), "Pivot/Nothing"), nullptr);

    DestroyHierarchy(root);
}
