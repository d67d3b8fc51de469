#include <gtest/gtest.h>

#include "Runtime/Core/Objects/ComponentRequirements.h"
#include "Runtime/Core/Objects/DestroyRules.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/SingleTransformRule.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/SpriteRenderer.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/RectTransform.h"
#include "tests/Runtime/UI/UITestSupport.h"

using namespace uitest;

namespace {

void ExpectRect(const Rectf& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

using RectTransformTest = UIFixture;

TEST_F(RectTransformTest, DefaultRootAndStretchedChildCoverTheSameRectangle) {
    Orvan::GameObject* root = Root("root");
    ExpectRect(Rect(root).GetRect(), -50, -50, 100, 100);
    EXPECT_EQ(Rect(root).GetLocalPosition(), Vector3f(0, 0, 0));

    Orvan::GameObject* child = MakeUI("child", root);
    UI::RectTransform& c = Rect(child);
    c.SetAnchorMin(Vector2f(0, 0));
    c.SetAnchorMax(Vector2f(1, 1));
    c.SetSizeDelta(Vector2f(0, 0));
    ExpectRect(c.GetRect(), -50, -50, 100, 100);
    EXPECT_FLOAT_EQ(c.GetLocalPosition().x, 0.f);
    EXPECT_FLOAT_EQ(c.GetLocalPosition().y, 0.f);
}

TEST_F(RectTransformTest, ParentWithoutRectangleCountsAsAZeroRectangle) {
    Orvan::GameObject* plain = Root("plain", {}, false);
    Orvan::GameObject* child = MakeUI("child", plain);
    Rect(child).SetAnchorMin(Vector2f(0, 0));
    Rect(child).SetAnchorMax(Vector2f(1, 1));
    ExpectRect(Rect(child).GetRect(), -50, -50, 100, 100);
}

TEST_F(RectTransformTest, SetterWithinToleranceSendsNothing) {
    Orvan::GameObject* root = Root("root");
    Rect(root).GetRect();
    Received().clear();
    Rect(root).SetSizeDelta(Vector2f(100.f + 7e-5f, 100.f));
    Rect(root).SetAnchoredPosition(Vector2f(7e-5f, -7e-5f));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Rect(root).GetAnchoredPosition(), Vector2f(0, 0));
    Rect(root).SetSizeDelta(Vector2f(120, 100));
    EXPECT_EQ(Received(), std::vector<std::string>{"root:OnRectTransformDimensionsChange"});
}

TEST_F(RectTransformTest, DeepestChangedDescendantsHearFirstAndUnchangedOnesStopTheDescent) {
    Orvan::GameObject* root = Root("root");
    Orvan::GameObject* a = MakeUI("a", root);
    Orvan::GameObject* b = MakeUI("b", a);
    Orvan::GameObject* fixed = MakeUI("fixed", root);  // anchors at the centre: its rectangle keeps its size
    Orvan::GameObject* below = MakeUI("below", fixed);
    for (Orvan::GameObject* o : {a, b}) {
        Rect(o).SetAnchorMin(Vector2f(0, 0));
        Rect(o).SetAnchorMax(Vector2f(1, 1));
    }
    (void)below;
    Received().clear();
    Rect(root).SetSizeDelta(Vector2f(200, 100));
    EXPECT_EQ(Received(), (std::vector<std::string>{"b:OnRectTransformDimensionsChange",
                                                     "a:OnRectTransformDimensionsChange",
                                                     "root:OnRectTransformDimensionsChange"}));
}

TEST_F(RectTransformTest, MovingTheLocalPositionShiftsTheAnchoredPositionWithoutDimensionMessages) {
    Orvan::GameObject* root = Root("root");
    Orvan::GameObject* child = MakeUI("child", root);
    Rect(child).SetAnchoredPosition(Vector2f(10, 20));
    Received().clear();
    Rect(child).SetLocalPosition(Vector3f(15, 18, 3));
    EXPECT_FLOAT_EQ(Rect(child).GetAnchoredPosition().x, 15.f);
    EXPECT_FLOAT_EQ(Rect(child).GetAnchoredPosition().y, 18.f);
    EXPECT_FLOAT_EQ(Rect(child).GetLocalPosition().z, 3.f);
    EXPECT_TRUE(Received().empty());
}

TEST_F(RectTransformTest, ReparentingWithTheWorldPositionKeptKeepsSizeAndPlace) {
    Orvan::GameObject* big = Root("big");
    Rect(big).SetSizeDelta(Vector2f(400, 300));
    Orvan::GameObject* other = Root("other");
    Rect(other).SetAnchoredPosition(Vector2f(30, -10));
    Orvan::GameObject* child = MakeUI("child", big);
    UI::RectTransform& c = Rect(child);
    c.SetAnchorMin(Vector2f(0, 0));
    c.SetAnchorMax(Vector2f(1, 1));
    c.SetSizeDelta(Vector2f(-100, -100));
    const Vector3f world = c.GetPosition();
    ExpectRect(c.GetRect(), -150, -100, 300, 200);

    c.SetParent(&Rect(other), kWorldPositionStays);
    EXPECT_FLOAT_EQ(c.GetRect().width, 300.f);
    EXPECT_FLOAT_EQ(c.GetRect().height, 200.f);
    EXPECT_NEAR(c.GetPosition().x, world.x, 1e-4f);
    EXPECT_NEAR(c.GetPosition().y, world.y, 1e-4f);
}

TEST_F(RectTransformTest, TheSingleTransformRuleSetsTheAnchoredPositionOfTheKeptRectTransform) {
    Orvan::GameObject* root = Root("root");
    SetRectTransformAnchoredPosition(Rect(root), Vector2f(12, -4));
    EXPECT_EQ(Rect(root).GetAnchoredPosition(), Vector2f(12, -4));
    EXPECT_FLOAT_EQ(Rect(root).GetLocalPosition().x, 12.f);
}

TEST_F(RectTransformTest, ARectTransformAddedBesideASpriteRendererTakesTheSpritesSizeAndPivot) {
    auto* sprite = static_cast<Sprite*>(Object::CreateByClassID(kClassSprite));
    ASSERT_NE(sprite, nullptr);
    sprite->Reset();
    sprite->SetRect(Rectf(0.f, 0.f, 200.f, 50.f));
    sprite->SetPixelsToUnits(100.f);
    // The pivot 25% from the left and 80% from the bottom of the rectangle.
    sprite->SetOffset(Vector2f(-50.f, 15.f));
    struct Case {
        Sprite* sprite;
        Vector2f sizeDelta, pivot;
    };
    for (const Case& c : {Case{sprite, Vector2f(2.f, 0.5f), Vector2f(0.25f, 0.8f)},
                          Case{nullptr, Vector2f(1.f, 1.f), Vector2f(0.5f, 0.5f)}}) {
        Orvan::GameObject* gameObject = Root("sprite", {}, false);
        EngineString error;
        auto* renderer = static_cast<SpriteRenderer*>(AddComponent(*gameObject, kClassSpriteRenderer, nullptr, &error));
        ASSERT_NE(renderer, nullptr) << error.c_str();
        renderer->SetSprite(PPtr<Sprite>(c.sprite ? c.sprite->GetInstanceID() : 0));
        ASSERT_NE(AddComponent(*gameObject, kClassRectTransform, nullptr, &error), nullptr) << error.c_str();
        UI::RectTransform& rect = Rect(gameObject);
        EXPECT_FLOAT_EQ(rect.GetSizeDelta().x, c.sizeDelta.x);
        EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, c.sizeDelta.y);
        EXPECT_FLOAT_EQ(rect.GetPivot().x, c.pivot.x);
        EXPECT_FLOAT_EQ(rect.GetPivot().y, c.pivot.y);
    }
    // Without a sprite renderer the defaults stay.
    Orvan::GameObject* plain = Root("plain");
    EXPECT_EQ(Rect(plain).GetSizeDelta(), Vector2f(100.f, 100.f));
    DestroyObjectWithChecks(sprite, true);
}

using CanvasGroupTest = UIFixture;

TEST_F(CanvasGroupTest, GroupAlphaCases) {
    struct Case {
        const char* name;
        float outer, inner;
        bool innerEnabled, innerIgnoresParents;
        float expected;
    } cases[] = {
        {"nested halves", 0.5f, 0.5f, true, false, 0.25f},
        {"disabled group of alpha 0 counts for nothing", 0.5f, 0.f, false, false, 0.5f},
        {"ignoring parents stops the product", 0.1f, 0.8f, true, true, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Orvan::GameObject* canvas = Root("canvas");
        Orvan::GameObject* outer = MakeUI("outer", canvas, {kClassCanvasGroup});
        Orvan::GameObject* inner = MakeUI("inner", outer, {kClassCanvasGroup});
        Orvan::GameObject* element = MakeUI("element", inner);
        Get<UI::CanvasGroup>(outer)->SetAlpha(c.outer);
        Get<UI::CanvasGroup>(inner)->SetAlpha(c.inner);
        Get<UI::CanvasGroup>(inner)->SetEnabled(c.innerEnabled);
        Get<UI::CanvasGroup>(inner)->SetIgnoreParentGroups(c.innerIgnoresParents);
        EXPECT_FLOAT_EQ(UI::GetGroupAlpha(&element->GetTransform(), &canvas->GetTransform(), 1.f), c.expected);
        // The base alpha applies only without an ignoring group.
        EXPECT_FLOAT_EQ(UI::GetGroupAlpha(&element->GetTransform(), nullptr, 0.5f),
                        c.innerIgnoresParents ? c.expected : c.expected * 0.5f);
    }
}

TEST_F(CanvasGroupTest, EnablingAndReparentingTellTheSubtree) {
    Orvan::GameObject* root = Root("root");
    Orvan::GameObject* group = MakeUI("group", root, {kClassCanvasGroup});
    MakeUI("leaf", group);
    Received().clear();
    Get<UI::CanvasGroup>(group)->SetEnabled(false);
    EXPECT_EQ(Received(), (std::vector<std::string>{"group:OnCanvasGroupChanged", "leaf:OnCanvasGroupChanged"}));
    Received().clear();
    Get<UI::CanvasGroup>(group)->SetEnabled(true);
    Rect(group).SetParent(nullptr, kWorldPositionStays);
    Rect(group).SetParent(&Rect(root), kWorldPositionStays);
    EXPECT_EQ(Received().size(), 6u);
}

}  // namespace
