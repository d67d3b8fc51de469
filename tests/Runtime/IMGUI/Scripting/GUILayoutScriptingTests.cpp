// Automatic layout: the group arithmetic, the two passes of a behaviour's
// OnGUI (placeholder at Layout, computed rectangles after), areas and
// layouted windows, driven through the GUI manager.
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Box.h"
#include "Runtime/IMGUI/GUIState.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using guiscripttest::MakeEvent;
using OrvanEngine::EventType;
using OrvanEngine::GUI;
using OrvanEngine::GUILayout;
using OrvanEngine::GUILayoutEntry;
using OrvanEngine::GUILayoutGroup;
using OrvanEngine::GUILayoutOption;
using OrvanEngine::GUILayoutOptions;
using OrvanEngine::GUILayoutOptionsRef;
using OrvanEngine::GUILayoutUtility;
using OrvanEngine::GUIUtility;
using OrvanEngine::Rect;
using ScriptStyle = OrvanEngine::GUIStyle;
using ScriptEvent = OrvanEngine::Event;

GUILayoutOptionsRef Options(std::initializer_list<sr::Ref<OrvanEngine::GUILayoutOption>> list) {
    GUILayoutOptionsRef options = GUILayoutOptions::New(int32_t(list.size()));
    int32_t i = 0;
    for (const auto& option : list) (*options)[i++] = option;
    return options;
}

// A non-stretching style with the given side margins.
sr::Ref<ScriptStyle> StyleWithMargins(int left, int right) {
    sr::Ref<ScriptStyle> style = sr::New<ScriptStyle>();
    style->get_margin()->set_left(left);
    style->get_margin()->set_right(right);
    style->set_stretchWidth(false);
    return style;
}

// A horizontal group at x = 0 of the given width, laid out in both passes.
void LayOutRow(GUILayoutGroup& row, float width) {
    row.isVertical = false;
    row.CalcWidth();
    row.SetHorizontal(0.f, width);
    row.CalcHeight();
    row.SetVertical(0.f, 20.f);
}

class GUILayoutScripting : public guiscripttest::GUIScriptFixture {
protected:
    void SetUp() override {
        GUIScriptFixture::SetUp();
        ASSERT_NE(AddProbe(), nullptr);
    }
    void Send(std::initializer_list<InputEvent> events) {
        for (const InputEvent& event : events) GetInputEventQueue().Push(event);
        GetGUIManager().ProcessInputEvents();
    }
    static EventType Type() { return ScriptEvent::get_current()->get_type(); }
};

TEST_F(GUILayoutScripting, RowPositionsRoundHalvesToEvenAndMarginsCollapseToTheLarger) {
    // Four children fixed at 10.5: the running position keeps the fractions.
    sr::Ref<GUILayoutGroup> row = sr::New<GUILayoutGroup>();
    for (int i = 0; i < 4; ++i)
        row->Add(GUILayoutEntry::Create(0.f, 0.f, 10.f, 10.f, ScriptStyle::get_none(),
                                        Options({GUILayout::Width(10.5f)})));
    LayOutRow(*row, 42.f);
    const float xs[] = {0.f, 10.f, 21.f, 32.f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*row->entries)[i]->rect.x, xs[i]) << i;
        EXPECT_EQ((*row->entries)[i]->rect.width, 10.f) << i;
    }

    // Neighbouring margins 4 and 6 leave 6; a space between them neither
    // breaks nor adds to that gap beyond its own width.
    struct Case {
        bool withSpace;
        float secondX;
    } cases[] = {{false, 16.f}, {true, 21.f}};
    for (const Case& c : cases) {
        sr::Ref<GUILayoutGroup> pair = sr::New<GUILayoutGroup>();
        pair->Add(GUILayoutEntry::Create(10.f, 10.f, 10.f, 10.f, StyleWithMargins(3, 4), nullptr));
        if (c.withSpace)
            pair->Add(GUILayoutEntry::Create(5.f, 5.f, 0.f, 0.f, GUILayoutUtility::get_spaceStyle(),
                                             Options({GUILayout::Width(5.f)})));
        pair->Add(GUILayoutEntry::Create(10.f, 10.f, 10.f, 10.f, StyleWithMargins(6, 2), nullptr));
        LayOutRow(*pair, 100.f);
        const auto& last = (*pair->entries)[pair->entries->Count() - 1];
        EXPECT_EQ((*pair->entries)[0]->rect.x, 0.f);
        EXPECT_EQ(last->rect.x, c.secondX) << c.withSpace;
        // The outer margins become the group's own (empty style, no option).
        EXPECT_EQ(pair->margin()->get_left(), 3);
        EXPECT_EQ(pair->margin()->get_right(), 2);
    }
}

TEST_F(GUILayoutScripting, AColumnsWidthKeepsTheWidestMarginsLessTheSmallestOuterOnes) {
    sr::Ref<GUILayoutGroup> column = sr::New<GUILayoutGroup>();
    column->Add(GUILayoutEntry::Create(10.f, 10.f, 10.f, 10.f, StyleWithMargins(3, 4)));
    column->Add(GUILayoutEntry::Create(20.f, 20.f, 10.f, 10.f, StyleWithMargins(1, 2)));
    column->CalcWidth();
    EXPECT_EQ(column->minWidth, 20.f);  // max(10 + 7, 20 + 3) - (1 + 2)
    EXPECT_EQ(column->margin()->get_left(), 1);
    EXPECT_EQ(column->margin()->get_right(), 2);
    column->SetHorizontal(0.f, 50.f);
    // Children sit at their own margins from the group's pushed-out edge.
    EXPECT_EQ((*column->entries)[0]->rect.x, 2.f);
    EXPECT_EQ((*column->entries)[1]->rect.x, 0.f);

    // A width limit given by an option stops the group from stretching.
    sr::Ref<GUILayoutGroup> limited = sr::New<GUILayoutGroup>();
    limited->ApplyOptions(Options({GUILayout::ExpandWidth(true)}));
    limited->Add(GUILayoutEntry::Create(10.f, 10.f, 10.f, 10.f, sr::New<ScriptStyle>()));
    limited->ApplyOptions(Options({GUILayoutOption::Create(GUILayoutOption::kMaxWidth, sr::Box(40.f))}));
    limited->CalcWidth();
    EXPECT_EQ(limited->stretchWidth, 0);
    EXPECT_EQ(limited->maxWidth, 40.f);
    EXPECT_TRUE(limited->widthOptionGiven);
}

TEST_F(GUILayoutScripting, AFlexibleSpaceTakesAlmostAllTheSpareWidth) {
    sr::Ref<GUILayoutGroup> row = sr::New<GUILayoutGroup>();
    auto stretching = sr::New<ScriptStyle>();  // stretch width on by default
    row->Add(GUILayoutEntry::Create(10.f, 10.f, 10.f, 10.f, stretching));
    sr::Ref<OrvanEngine::GUILayoutOption> flexible = GUILayout::ExpandWidth(true);
    flexible->value = sr::Box(int32_t(10000));
    row->Add(GUILayoutEntry::Create(0.f, 0.f, 0.f, 0.f, GUILayoutUtility::get_spaceStyle(), Options({flexible})));
    row->Add(GUILayoutEntry::Create(10.f, 10.f, 10.f, 10.f, stretching));
    LayOutRow(*row, 10020.f + 20.f);
    EXPECT_EQ((*row->entries)[0]->rect.width, 11.f);
    EXPECT_EQ((*row->entries)[2]->rect.x + (*row->entries)[2]->rect.width, 10040.f);
}

TEST_F(GUILayoutScripting, AScrollGroupReportsAtMost32AndScrollsWhatDoesNotFit) {
    sr::Ref<OrvanEngine::GUIScrollGroup> view = sr::New<OrvanEngine::GUIScrollGroup>();
    view->horizontalScrollbar = sr::New<ScriptStyle>();
    view->horizontalScrollbar->set_fixedHeight(15.f);
    view->verticalScrollbar = sr::New<ScriptStyle>();
    view->verticalScrollbar->set_fixedWidth(15.f);
    view->Add(GUILayoutEntry::Create(500.f, 500.f, 20.f, 20.f, StyleWithMargins(0, 0)));
    view->CalcWidth();
    EXPECT_EQ(view->minWidth, 32.f);
    EXPECT_EQ(view->calcMinWidth, 500.f);
    view->SetHorizontal(0.f, 200.f);
    EXPECT_TRUE(view->needsHorizontalScrollbar);
    EXPECT_EQ(view->rect.width, 200.f);
    EXPECT_EQ(view->clientWidth, 500.f);
    EXPECT_EQ((*view->entries)[0]->rect.width, 500.f);
    // The horizontal bar's room (15) grows the height past 32, which caps it.
    view->CalcHeight();
    EXPECT_EQ(view->calcMinHeight, 20.f);
    EXPECT_EQ(view->minHeight, 32.f);
    view->SetVertical(0.f, 100.f);
    EXPECT_EQ(view->clientHeight, 85.f);
    EXPECT_EQ(view->rect.height, 100.f);
}

TEST_F(GUILayoutScripting, RequestsAnswerThePlaceholderAtLayoutAndUsedAndTheirRectanglesAfter) {
    std::vector<std::pair<EventType, Rect>> answers;
    guiscripttest::OnGUIBody() = [&] {
        const EventType type = Type();
        const Rect first = GUILayoutUtility::GetRect(20.f, 10.f, ScriptStyle::get_none(),
                                                     Options({GUILayout::Width(20.f)}));
        const Rect second = GUILayoutUtility::GetRect(30.f, 5.f, ScriptStyle::get_none(),
                                                      Options({GUILayout::Width(30.f)}));
        answers.push_back({type, first});
        answers.push_back({type, second});
        if (type == EventType::Repaint) {
            ScriptEvent::get_current()->Use();
            answers.push_back({Type(), GUILayoutUtility::GetRect(1.f, 1.f, ScriptStyle::get_none(), nullptr)});
        }
    };
    GetGUIManager().Repaint();
    ASSERT_EQ(answers.size(), 5u);
    const Rect placeholder(0.f, 0.f, 1.f, 1.f);
    EXPECT_EQ(answers[0].first, EventType::Layout);
    EXPECT_EQ(answers[0].second, placeholder);
    EXPECT_EQ(answers[1].second, placeholder);
    EXPECT_EQ(answers[2].first, EventType::Repaint);
    EXPECT_EQ(answers[2].second, Rect(0.f, 0.f, 20.f, 10.f));
    EXPECT_EQ(answers[3].second, Rect(0.f, 10.f, 30.f, 5.f));
    EXPECT_EQ(answers[4].first, EventType::Used);
    EXPECT_EQ(answers[4].second, placeholder);
}

TEST_F(GUILayoutScripting, MoreControlsAtRepaintThanAtLayoutRaise) {
    std::string thrown;
    guiscripttest::OnGUIBody() = [&] {
        GUILayoutUtility::GetRect(20.f, 10.f, ScriptStyle::get_none(), nullptr);
        if (Type() == EventType::Repaint)
            thrown = scriptingtest::Thrown(
                [] { GUILayoutUtility::GetRect(20.f, 10.f, ScriptStyle::get_none(), nullptr); });
    };
    GetGUIManager().Repaint();
    EXPECT_EQ(thrown.rfind("System.ArgumentException: Getting control 1's position in a group with only 1 controls "
                           "when doing Repaint",
                           0),
              0u)
        << thrown;

    // A group where a control was recorded is a mismatch too.
    guiscripttest::OnGUIBody() = [&] {
        if (Type() == EventType::Layout) {
            GUILayoutUtility::GetRect(20.f, 10.f, ScriptStyle::get_none(), nullptr);
        } else {
            thrown = scriptingtest::Thrown([] { GUILayout::BeginHorizontal(); });
        }
    };
    thrown.clear();
    GetGUIManager().Repaint();
    EXPECT_EQ(thrown.rfind("System.ArgumentException: GUI Error: Invalid GUILayout state", 0), 0u) << thrown;
}

TEST_F(GUILayoutScripting, OnlyTheLayoutEventLaysOut) {
    float widthAfterRepaint = -1.f;
    guiscripttest::OnGUIBody() = [&] {
        GUILayoutUtility::GetRect(20.f, 10.f, ScriptStyle::get_none(), Options({GUILayout::Width(20.f)}));
        if (Type() == EventType::Repaint) {
            // A marker that a layout at this event's end would overwrite.
            sr::Ref<GUILayoutGroup> root = GUILayoutUtility::GetCurrent()->topLevel;
            (*root->entries)[0]->rect.width = 999.f;
            GUIUtility::EndGUI(1);
            widthAfterRepaint = (*root->entries)[0]->rect.width;
        }
    };
    GetGUIManager().Repaint();
    EXPECT_EQ(widthAfterRepaint, 999.f);
}

TEST_F(GUILayoutScripting, ALayoutedButtonInAnAreaClicksOnPressAndReleaseInside) {
    int clicks = 0;
    std::vector<Rect> rects;
    guiscripttest::OnGUIBody() = [&] {
        GUILayout::BeginArea(Rect(20.f, 100.f, 200.f, 60.f));
        if (GUILayout::Button(sr::Str("Play"), Options({GUILayout::Height(40.f)}))) ++clicks;
        if (Type() == EventType::Repaint) rects.push_back(GUILayoutUtility::GetCurrent()->topLevel->rect);
        GUILayout::EndArea();
    };
    GetGUIManager().Repaint();
    ASSERT_FALSE(rects.empty());
    // The area keeps exactly the size it was given.
    EXPECT_EQ(rects.back(), Rect(20.f, 100.f, 200.f, 60.f));

    Send({MakeEvent(InputEvent::kMouseDown, 120, 130), MakeEvent(InputEvent::kMouseUp, 120, 130)});
    EXPECT_EQ(clicks, 1);
    Send({MakeEvent(InputEvent::kMouseDown, 120, 130), MakeEvent(InputEvent::kMouseUp, 120, 300)});
    EXPECT_EQ(clicks, 1);
    Send({MakeEvent(InputEvent::kMouseDown, 120, 300), MakeEvent(InputEvent::kMouseUp, 120, 300)});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GetGUISharedState().hotControl, 0);
}

TEST_F(GUILayoutScripting, ALayoutedWindowFixedTo300IsLaidOut300WideAndMovesItsNativeRectangle) {
    std::vector<Rect> answers;
    std::vector<Rect> roots;
    auto function = GUI::WindowFunction::FromCallable([&](int32_t) {
        GUILayoutUtility::GetRect(40.f, 20.f, ScriptStyle::get_none(), Options({GUILayout::Width(40.f)}));
        if (Type() == EventType::Repaint) roots.push_back(GUILayoutUtility::GetCurrent()->topLevel->rect);
    });
    guiscripttest::OnGUIBody() = [&] {
        answers.push_back(GUILayout::Window(3, Rect(10.f, 20.f, 100.f, 50.f), function, sr::Str("W"),
                                            Options({GUILayout::Width(300.f)})));
    };
    GetGUIManager().Repaint();
    GetGUIManager().Repaint();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.back().width, 300.f);
    EXPECT_EQ(roots.back().x, 10.f);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().width, 300.f);
    EXPECT_EQ(answers.back().x, 10.f);
}

TEST_F(GUILayoutScripting, BehaviourAndWindowCachesAreDistinctAndUnmatchedEndsRaise) {
    guiscripttest::OnGUIBody() = [] {
        EXPECT_NE(GUILayoutUtility::SelectCache(5, false).get(), GUILayoutUtility::SelectCache(5, true).get());
        EXPECT_EQ(GUILayoutUtility::SelectCache(5, false).get(), GUILayoutUtility::SelectCache(5, false).get());
    };
    GetGUIManager().Repaint();
    guiscripttest::OnGUIBody() = nullptr;
    EXPECT_EQ(scriptingtest::Thrown([] { GUILayoutUtility::CreateGroup(ScriptStyle::StaticClass()); })
                  .rfind("System.ArgumentException:", 0),
              0u);
    EXPECT_EQ(scriptingtest::Thrown([] {
                  GUILayoutUtility::SelectCache(77, false);
                  GUILayoutUtility::EndLayoutGroup();
              }),
              "System.InvalidOperationException: Stack empty.");
    EXPECT_EQ(scriptingtest::Thrown([] { GUILayout::Space(4.f); }).rfind("System.ArgumentException:", 0), 0u);
}

}  // namespace
