// What an input field shows: the masked label and its window around the
// caret, the placeholder, the caret object and its mesh, the selection
// quads, blinking, and the selection a drag past the text extends.
#include "Runtime/Scripting/ScriptingObjectLink.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "UI/Layout/LayoutElement.h"
#include "tests/UI/InputFieldTestSupport.h"
#include "tests/UI/UILibraryTestClasses.h"

using namespace OrvanEngine;
using namespace OrvanEngine::UI;

namespace uilib {
namespace {

constexpr int kDesktop = 2;  // a platform where the field draws its own caret

class InputFieldDisplay : public InputFieldTest {
protected:
    void SetUp() override {
        InputFieldTest::SetUp();
        SetPlatform(kDesktop);
    }
    // The caret object's vertices, as its canvas renderer holds them.
    std::vector<::UIVertex> CaretVertices() {
        const sr::Ref<CanvasRenderer> renderer = field->caretRenderer();
        if (renderer == nullptr) return {};
        auto* native = static_cast<::UI::CanvasRenderer*>(renderer->GetCachedPtr());
        return std::vector<::UIVertex>(native->GetVertices(), native->GetVertices() + native->GetVertexCount());
    }
    // A pointer at (dx, dy) from the text's centre, in screen points.
    sr::Ref<UIPointerEventData> PointerBesideText(float dx, float dy) {
        sr::Ref<UIPointerEventData> pointer = UIPointerEventData::New(system);
        pointer->button = PointerButton::Left;
        const Vector3 centre = textObject->get_transform()->get_position();
        pointer->position = Vector2(centre.x + dx, centre.y + dy);
        return pointer;
    }
};

TEST_F(InputFieldDisplay, APasswordShowsOneMaskPerCharacterWhileTheCaretCountsTheText) {
    field->set_contentType(InputField::ContentType::Password);
    field->set_text(sr::Str("abcde"));
    EXPECT_EQ(Shown(), "*****");
    Focus();
    field->MoveTextEnd(false);
    EXPECT_EQ(field->get_caretPosition(), 5);
    EXPECT_EQ(TextOf(), "abcde");
    field->set_asteriskChar(u'#');
    field->UpdateLabel();
    EXPECT_EQ(Shown(), "#####");
}

TEST_F(InputFieldDisplay, ThePlaceholderShowsExactlyWhileTheTextIsEmpty) {
    const sr::Ref<GameObject> hint = Make("hint", fieldObject);
    const sr::Ref<TestGraphic> placeholder = Add<TestGraphic>(hint);
    placeholder->set_enabled(false);
    field->set_placeholder(placeholder);
    Reenable();
    EXPECT_TRUE(placeholder->get_enabled());
    EXPECT_EQ(Shown(), "");
    field->set_text(sr::Str("a"));
    EXPECT_FALSE(placeholder->get_enabled());
    EXPECT_EQ(Shown(), "a");
    field->set_text(sr::Str(""));
    EXPECT_TRUE(placeholder->get_enabled());
    EXPECT_EQ(Shown(), "");
}

TEST_F(InputFieldDisplay, ALongLineShowsTheWindowThatEndsAtTheCaretOrStartsAtTheText) {
    field->set_text(sr::Str("abcdefghijklmnopqrst"));  // 200 wide in a 100 wide text
    Focus();
    field->MoveTextEnd(false);
    EXPECT_EQ(Shown(), "klmnopqrst");
    EXPECT_EQ(field->visibleStart(), 10);
    field->MoveTextStart(false);
    EXPECT_EQ(Shown(), "abcdefghij");
    // Unfocused, the window starts at the text again.
    field->MoveTextEnd(false);
    field->DeactivateInputField();
    field->UpdateLabel();
    EXPECT_EQ(Shown(), "abcdefghij");
}

TEST_F(InputFieldDisplay, AMultiLineWindowShowsTheLinesThatFitAroundTheCaret) {
    SetSize(textObject, 100, 30);  // two lines of 12
    field->set_lineType(InputField::LineType::MultiLineNewline);
    field->set_text(sr::Str("l0\nl1\nl2\nl3\nl4"));
    Focus();
    field->MoveTextEnd(false);
    EXPECT_EQ(Shown(), "l3\nl4");
    field->MoveTextStart(false);
    EXPECT_EQ(Shown(), "l0\nl1\n");
    // Up and down keep the column.
    field->set_caretPosition(4);  // after the '1'
    field->MoveDown(false);
    EXPECT_EQ(field->get_caretPosition(), 7);
    field->MoveUp(false);
    EXPECT_EQ(field->get_caretPosition(), 4);
}

TEST_F(InputFieldDisplay, TheCompositionStringIsShownAtTheAnchorAndCountsInThePositions) {
    ScopedInputManager manager;
    field->set_text(sr::Str("abcd"));
    Focus();
    field->set_caretPosition(1);
    manager.input->m_CompositionString = "xy";
    field->UpdateLabel();
    EXPECT_EQ(Shown(), "axybcd");
    EXPECT_EQ(field->get_caretPosition(), 3);
    field->set_caretPosition(0);  // refused while composing
    EXPECT_EQ(field->get_selectionAnchorPosition(), 3);
    manager.input->m_CompositionString = "";
    field->UpdateLabel();
    EXPECT_EQ(Shown(), "abcd");
    EXPECT_EQ(field->get_caretPosition(), 1);
}

TEST_F(InputFieldDisplay, TheCaretIsOneUnitWideOnItsOwnObjectAndGoneWhenUnfocused) {
    ScopedInputManager manager;
    field->set_caretBlinkRate(0);
    field->set_text(sr::Str("abc"));
    Focus();
    field->set_caretPosition(1);
    field->UpdateLabel();
    WillRender();

    const sr::Ref<OrvanEngine::Transform> caret = fieldObject->get_transform()->GetChild(0);
    EXPECT_EQ(sr::ToUtf8(caret->get_gameObject()->get_name().get()), "Name Input Caret");
    EXPECT_EQ(ScriptingObjectGetCachedPtr(caret->get_gameObject().get())->GetHideFlags(), 4u);
    const sr::Ref<LayoutElement> layout = caret->get_gameObject()->GetComponent<LayoutElement>();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->get_ignoreLayout());
    EXPECT_EQ(RectOf(caret->get_gameObject())->get_sizeDelta(), Vector2(100, 20));

    const std::vector<::UIVertex> quad = CaretVertices();
    ASSERT_EQ(quad.size(), 4u);
    // After the first character of a text whose left edge is at -50, as
    // tall as the font size.
    EXPECT_NEAR(quad[0].position.x, -40, 1e-3);
    EXPECT_NEAR(quad[1].position.x - quad[0].position.x, 1, 1e-3);
    EXPECT_NEAR(quad[2].position.y - quad[1].position.y, 10, 1e-3);
    EXPECT_NEAR(manager.input->m_CompositionCursorPos.x, -40, 1e-3);

    field->DeactivateInputField();
    WillRender();
    EXPECT_TRUE(CaretVertices().empty());
    EXPECT_EQ(fieldObject->get_transform()->get_childCount(), 2);  // the caret object stays
}

TEST_F(InputFieldDisplay, ASelectionOverThreeLinesGivesThreeQuadsCutAtTheRightEdge) {
    SetSize(textObject, 100, 60);
    field->set_lineType(InputField::LineType::MultiLineNewline);
    field->set_text(sr::Str("aaaaaaaaaaaa\nbb\ncc"));
    Focus();  // everything selected
    WillRender();
    const std::vector<::UIVertex> quads = CaretVertices();
    ASSERT_EQ(quads.size(), 12u);
    const float left = -50, right = 50;
    for (size_t q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        EXPECT_NEAR(quads[q * 4].position.x, left, 1e-3);
        EXPECT_LE(quads[q * 4 + 1].position.x, right + 1e-3);
        // Each line below the one before.
        if (q > 0) {
            EXPECT_LT(quads[q * 4 + 3].position.y, quads[q * 4 - 1].position.y);
        }
    }
    EXPECT_NEAR(quads[1].position.x, right, 1e-3);  // the first line runs past the text
    EXPECT_NEAR(quads[5].position.x, left + 20, 1);
    EXPECT_NEAR(quads[9].position.x, left + 20, 1);
    const Color32 selection(field->get_selectionColor());
    EXPECT_EQ(quads[0].color.r, selection.r);
    EXPECT_EQ(quads[0].color.a, selection.a);
}

TEST_F(InputFieldDisplay, AtBlinkRateZeroTheCaretIsSteadyAndNoRoutineRuns) {
    field->set_caretBlinkRate(0);
    Focus();
    EXPECT_FALSE(field->blinkRoutineRunning());
    for (int i = 0; i < 20; ++i) {
        RunFrame(0.05);
        EXPECT_TRUE(field->caretVisible()) << i;
    }

    // At the default rate the caret hides after half a period of 1 / 1.7 s.
    field->DeactivateInputField();
    field->set_caretBlinkRate(1.7f);
    Focus();
    EXPECT_TRUE(field->blinkRoutineRunning());
    WillRender();
    EXPECT_EQ(CaretVertices().size(), 4u);
    RunFrame(0.2);
    EXPECT_TRUE(field->caretVisible());
    RunFrame(0.15);
    EXPECT_FALSE(field->caretVisible());
    EXPECT_TRUE(CaretVertices().empty());
    RunFrame(0.3);
    EXPECT_TRUE(field->caretVisible());
    field->DeactivateInputField();
    RunFrame(0.02);
    EXPECT_FALSE(field->blinkRoutineRunning());
}

TEST_F(InputFieldDisplay, APressInAFocusedFieldPutsTheCaretAtTheNearerCharacterEdge) {
    // Screen points reach the text through an overlay canvas.
    static_cast<::UI::Canvas*>(canvas->GetComponent<Canvas>()->GetCachedPtr())->SetRenderMode(0);
    field->set_text(sr::Str("abcdef"));
    Focus();
    WillRender();
    // The text's left edge is 50 left of its centre; characters are 10 wide.
    for (const auto& [dx, caret] : {std::pair{-26.0f, 2}, std::pair{-24.0f, 3}, std::pair{-60.0f, 0}, std::pair{40.0f, 6}}) {
        const sr::Ref<UIPointerEventData> pointer = PointerBesideText(dx, 0);
        field->OnPointerDown(pointer);
        EXPECT_EQ(field->get_selectionAnchorPosition(), caret) << dx;
        EXPECT_EQ(field->get_selectionFocusPosition(), caret) << dx;
        EXPECT_TRUE(pointer->isConsumed());
    }
}

TEST_F(InputFieldDisplay, ADragRightOfTheTextExtendsTheSelectionByOneCharacterEvery50Milliseconds) {
    field->set_text(sr::Str("abcdefghijklmnopqrst"));
    Focus();
    field->set_caretPosition(0);
    field->UpdateLabel();
    WillRender();
    const sr::Ref<UIPointerEventData> pointer = PointerBesideText(80, 0);
    field->OnBeginDrag(pointer);
    field->OnDrag(pointer);
    EXPECT_TRUE(pointer->isConsumed());
    // The drag put the focus at the window's end; the first scroll step
    // came at once.
    EXPECT_EQ(field->get_selectionAnchorPosition(), 0);
    const int first = field->get_selectionFocusPosition();
    EXPECT_EQ(first, 11);
    // Frames of 10 ms: each step comes at the first frame at least 50 ms
    // after the one before.
    std::vector<int> stepFrames;
    int previous = first;
    for (int frame = 1; frame <= 30; ++frame) {
        RunFrame(0.01);
        const int now = field->get_selectionFocusPosition();
        ASSERT_LE(now - previous, 1) << frame;
        if (now != previous) stepFrames.push_back(frame);
        previous = now;
    }
    ASSERT_GE(stepFrames.size(), 4u);
    for (size_t i = 1; i < stepFrames.size(); ++i) {
        EXPECT_GE(stepFrames[i] - stepFrames[i - 1], 5) << i;
        EXPECT_LE(stepFrames[i] - stepFrames[i - 1], 6) << i;
    }
    field->OnEndDrag(pointer);
    RunFrame(0.1);
    const int stopped = field->get_selectionFocusPosition();
    RunFrame(0.1);
    EXPECT_EQ(field->get_selectionFocusPosition(), stopped);
}

}  // namespace
}  // namespace uilib
