#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/UI/UIClassRows.h"
#include "tests/Runtime/Core/Support/ClassTableOrder.h"
#include "tests/Runtime/Core/Support/ObjectTestHelpers.h"
#include "tests/Runtime/UI/UITestSupport.h"

namespace {

std::vector<std::string> FieldsAfter(int classID, size_t skip) {
    Object* object = Object::CreateByClassID(classID);
    object->Reset();
    TypeTree tree;
    GenerateTypeTree(*object, tree);
    DestroySingleObject(object);
    std::vector<std::string> names;
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
        if (i++ >= skip) names.push_back(std::string(child.m_Name.c_str()) + ":" + child.m_Type.c_str());
    return names;
}

TEST(UIModule, TheFourClassesRegisterInOrderOnTheirBases) {
    EXPECT_EQ(CoreTest::TableOrderOf(kUIClassRows), (std::vector<int>{222, 225, 224, 223}));
    const std::pair<int, int> bases[] = {{222, 2}, {225, 8}, {224, 4}, {223, 8}};
    for (auto [id, base] : bases) {
        ASSERT_NE(Object::GetClassInfo(id), nullptr) << id;
        EXPECT_EQ(Object::GetSuperClassID(id), base) << id;
    }
}

TEST(UIModule, SerializedFieldsFollowTheirBases) {
    EXPECT_EQ(FieldsAfter(kClassRectTransform, 6),
              (std::vector<std::string>{"m_AnchorMin:Vector2f", "m_AnchorMax:Vector2f", "m_AnchoredPosition:Vector2f",
                                        "m_SizeDelta:Vector2f", "m_Pivot:Vector2f"}));
    EXPECT_EQ(FieldsAfter(kClassCanvasGroup, 2),
              (std::vector<std::string>{"m_Alpha:float", "m_Interactable:bool", "m_BlocksRaycasts:bool",
                                        "m_IgnoreParentGroups:bool"}));
    EXPECT_EQ(FieldsAfter(kClassCanvas, 2),
              (std::vector<std::string>{"m_RenderMode:int", "m_Camera:PPtr<Camera>", "m_PlaneDistance:float",
                                        "m_PixelPerfect:bool", "m_ReceivesEvents:bool", "m_OverrideSorting:bool",
                                        "m_OverridePixelPerfect:bool", "m_SortingLayerID:unsigned int",
                                        "m_SortingOrder:SInt16"}));
    EXPECT_EQ(FieldsAfter(kClassCanvasRenderer, 0), std::vector<std::string>{"m_GameObject:PPtr<GameObject>"});
}

TEST(UIModule, OlderDataNamesTheAnchoredPositionMPosition) {
    const FieldRenameSet* renames = GetFieldRenames("RectTransform", "m_AnchoredPosition");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_Position"), 1u);
}

}  // namespace
