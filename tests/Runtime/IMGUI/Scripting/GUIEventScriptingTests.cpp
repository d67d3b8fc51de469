// Script events over the engine's event records, and a script component's
// OnGUI receiving the queued input events through Event.current.
#include <string>
#include <utility>
#include <vector>

#include "Runtime/IMGUI/GUIState.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"
#include "tests/Runtime/Scripting/ThrownText.h"

namespace {

using guiscripttest::MakeEvent;
using OrvanEngine::EventType;
using OrvanEngine::Vector2;
using ScriptEvent = OrvanEngine::Event;
using GUIEventScripting = guiscripttest::GUIScriptFixture;

TEST_F(GUIEventScripting, AScriptEventKeepsItsOwnRecord) {
    sr::Ref<ScriptEvent> event = sr::New<ScriptEvent>();
    ASSERT_NE(event->GetNativeRecord(), nullptr);
    EXPECT_EQ(event->get_rawType(), EventType::Ignore);
    EXPECT_EQ(event->get_type(), EventType::Ignore);
    EXPECT_EQ(event->get_commandName()->ToUtf8(), "");

    event->set_type(EventType::KeyDown);
    event->set_mousePosition(Vector2(3.f, 4.f));
    event->set_character(u'x');
    event->set_keyCode(0xFFFF);
    event->set_commandName(sr::Str("Copy"));
    EXPECT_EQ(event->get_keyCode(), 0xFFFF);  // 16 bits, unsigned
    sr::Ref<ScriptEvent> copy = ScriptEvent::Copy(event);
    EXPECT_NE(copy->GetNativeRecord(), event->GetNativeRecord());
    event->Use();
    EXPECT_EQ(event->get_rawType(), EventType::Used);
    EXPECT_EQ(copy->get_rawType(), EventType::KeyDown);
    EXPECT_EQ(copy->get_mousePosition().y, 4.f);
    EXPECT_EQ(copy->get_character(), u'x');
    EXPECT_EQ(copy->get_commandName()->ToUtf8(), "Copy");

    // With the GUI disabled input reads as Ignore; Repaint and Used pass.
    GUIState& state = GetGUIState();
    state.enabled = 0;
    EXPECT_EQ(copy->get_type(), EventType::Ignore);
    EXPECT_EQ(event->get_type(), EventType::Used);
    state.enabled = 1;
    EXPECT_EQ(copy->get_type(), EventType::KeyDown);

    EXPECT_EQ(scriptingtest::Thrown([] { ScriptEvent::Copy(nullptr); }),
              "System.ArgumentException: The event to copy is null.");

    // An event made over an engine record wraps that record itself.
    auto* record = new InputEvent(MakeEvent(InputEvent::kMouseUp, 7.f, 8.f));
    sr::Ref<ScriptEvent> wrapped = ScriptEvent::FromNativeRecord(record);
    EXPECT_EQ(wrapped->GetNativeRecord(), record);
    EXPECT_EQ(wrapped->get_rawType(), EventType::MouseUp);
    EXPECT_EQ(wrapped->get_mousePosition().x, 7.f);
}

TEST_F(GUIEventScripting, ModifierFlagsAreBitsOfTheModifiersAndEachSetterTouchesOnlyItsOwn) {
    using Flag = bool (ScriptEvent::*)();
    using Setter = void (ScriptEvent::*)(bool);
    struct Case {
        int bit;
        Flag get;
        Setter set;
    };
    const Case cases[] = {{1, &ScriptEvent::get_shift, &ScriptEvent::set_shift},
                          {2, &ScriptEvent::get_control, &ScriptEvent::set_control},
                          {4, &ScriptEvent::get_alt, &ScriptEvent::set_alt},
                          {8, &ScriptEvent::get_command, &ScriptEvent::set_command},
                          {16, &ScriptEvent::get_numeric, &ScriptEvent::set_numeric},
                          {32, &ScriptEvent::get_capsLock, &ScriptEvent::set_capsLock}};
    sr::Ref<ScriptEvent> event = sr::New<ScriptEvent>();
    for (const Case& c : cases) {
        event->set_modifiers(0xC0);  // function key and a bit no flag names
        EXPECT_FALSE(((*event).*c.get)()) << c.bit;
        ((*event).*c.set)(true);
        EXPECT_EQ(event->get_modifiers(), 0xC0 | c.bit) << c.bit;
        EXPECT_TRUE(((*event).*c.get)()) << c.bit;
        event->set_modifiers(0x7F);
        ((*event).*c.set)(false);
        EXPECT_EQ(event->get_modifiers(), 0x7F & ~c.bit) << c.bit;
    }
    EXPECT_TRUE(event->get_functionKey());
    event->set_modifiers(0);
    EXPECT_FALSE(event->get_functionKey());
    EXPECT_TRUE(ScriptEvent::KeyboardEvent(sr::Str("down"))->get_functionKey());
    EXPECT_FALSE(ScriptEvent::KeyboardEvent(sr::Str("space"))->get_functionKey());

    // A touch carries no ray.
    const OrvanEngine::Ray ray = event->get_mouseRay();
    EXPECT_EQ(ray.origin, OrvanEngine::Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(ray.direction, OrvanEngine::Vector3(0.f, 1.f, 0.f));
}

TEST_F(GUIEventScripting, KindAndTextFollowTheTypeTheGUILetsTheScriptSee) {
    struct Case {
        InputEvent::Type type;
        bool isKey, isMouse;
    };
    for (const Case& c : {Case{InputEvent::kKeyDown, true, false}, Case{InputEvent::kKeyUp, true, false},
                          Case{InputEvent::kMouseMove, false, true}, Case{InputEvent::kMouseDrag, false, true},
                          Case{InputEvent::kRepaint, false, false}, Case{InputEvent::kUsed, false, false}}) {
        sr::Ref<ScriptEvent> event = ScriptEvent::FromNativeRecord(new InputEvent(MakeEvent(c.type)));
        EXPECT_EQ(event->get_isKey(), c.isKey) << int(c.type);
        EXPECT_EQ(event->get_isMouse(), c.isMouse) << int(c.type);
    }

    sr::Ref<ScriptEvent> mouse = ScriptEvent::FromNativeRecord(new InputEvent(MakeEvent(InputEvent::kMouseMove, 1.f, 2.5f)));
    sr::Ref<ScriptEvent> command = sr::New<ScriptEvent>();
    command->set_type(EventType::ExecuteCommand);
    command->set_commandName(sr::Str("Copy"));
    sr::Ref<ScriptEvent> repaint = sr::New<ScriptEvent>();
    repaint->set_type(EventType::Repaint);
    sr::Ref<ScriptEvent> shifted = ScriptEvent::KeyboardEvent(sr::Str("#up"));
    const std::pair<sr::Ref<ScriptEvent>, std::string> cases[] = {
        {ScriptEvent::KeyboardEvent(sr::Str("a")), "Event:KeyDown   Character:97   Modifiers:None   KeyCode:97"},
        {ScriptEvent::KeyboardEvent(sr::Str("up")), "Event:KeyDown   Character:\\0   Modifiers:FunctionKey   KeyCode:UpArrow"},
        {shifted, "Event:KeyDown   Character:\\0   Modifiers:65   KeyCode:UpArrow"},
        {mouse, "Event:MouseMove   Position:[1.000, 2.500] Modifiers:None"},
        {command, "Event:ExecuteCommand  \"Copy\""},
        {repaint, "Repaint"},
    };
    for (const auto& [event, text] : cases) EXPECT_EQ(event->ToString()->ToUtf8(), text);

    // A disabled GUI hides input: the key down reads as Ignore, no key at all.
    GUIState& state = GetGUIState();
    state.enabled = 0;
    EXPECT_FALSE(cases[0].first->get_isKey());
    EXPECT_EQ(cases[0].first->ToString()->ToUtf8(), "Ignore");
    state.enabled = 1;
}

TEST_F(GUIEventScripting, PopEventTakesTheOldestQueuedEventAndAnEmptyQueueLeavesTheEventAlone) {
    GetInputEventQueue().Push(MakeEvent(InputEvent::kMouseDown, 5.f, 6.f));
    GetInputEventQueue().Push(MakeEvent(InputEvent::kKeyUp));
    EXPECT_EQ(ScriptEvent::GetEventCount(), 2);
    sr::Ref<ScriptEvent> event = sr::New<ScriptEvent>();
    ASSERT_TRUE(ScriptEvent::PopEvent(event));
    EXPECT_EQ(event->get_rawType(), EventType::MouseDown);
    EXPECT_EQ(event->get_mousePosition().x, 5.f);
    ASSERT_TRUE(ScriptEvent::PopEvent(event));
    EXPECT_EQ(ScriptEvent::GetEventCount(), 0);
    event->set_button(2);
    EXPECT_FALSE(ScriptEvent::PopEvent(event));
    EXPECT_EQ(event->get_rawType(), EventType::KeyUp);
    EXPECT_EQ(event->get_button(), 2);
}

TEST_F(GUIEventScripting, TheMasterEventBecomesCurrentAndCarriesTheGUIsEvent) {
    GUIState& state = GetGUIState();
    state.SetEvent(MakeEvent(InputEvent::kRepaint, 1.f, 2.f));
    sr::Ref<ScriptEvent> current = ScriptEvent::get_current();
    ASSERT_NE(current.get(), nullptr);
    EXPECT_EQ(current->GetNativeRecord(), state.currentEvent);
    EXPECT_EQ(current->get_type(), EventType::Repaint);
    // The same master event for every later event.
    state.SetEvent(MakeEvent(InputEvent::kKeyDown));
    EXPECT_EQ(ScriptEvent::get_current().get(), current.get());
    EXPECT_EQ(current->get_rawType(), EventType::KeyDown);

    // A script's own event made current is the GUI's until it goes.
    {
        sr::Ref<ScriptEvent> own = sr::New<ScriptEvent>();
        ScriptEvent::set_current(own);
        EXPECT_EQ(state.currentEvent, own->GetNativeRecord());
        ScriptEvent::set_current(current);
    }
    sr::Ref<ScriptEvent> doomed = sr::New<ScriptEvent>();
    ScriptEvent::set_current(doomed);
    // Null makes the master event current again.
    ScriptEvent::set_current(nullptr);
    EXPECT_EQ(ScriptEvent::get_current().get(), current.get());
    EXPECT_EQ(state.currentEvent, current->GetNativeRecord());
    // An event whose record the GUI still points at goes: the GUI falls back
    // to its own event.
    state.SetCurrentEvent(static_cast<InputEvent*>(doomed->GetNativeRecord()));
    doomed = nullptr;
    sr::GCCollect();
    EXPECT_EQ(state.currentEvent, &state.GetMasterEvent());
    ScriptEvent::set_current(current);
}

TEST_F(GUIEventScripting, OnGUIReceivesQueuedEventsAndAUsedMouseDownLeavesTheQueue) {
    ScriptBehaviour* probe = AddProbe();
    ASSERT_NE(probe, nullptr);
    std::vector<std::string> seen;
    guiscripttest::OnGUIBody() = [&] {
        sr::Ref<ScriptEvent> current = ScriptEvent::get_current();
        const EventType type = current->get_type();
        if (type == EventType::Layout) return;
        const Vector2 at = current->get_mousePosition();
        seen.push_back(std::to_string(int(type)) + "@" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
        if (type == EventType::MouseDown) current->Use();
    };
    GetInputEventQueue().Push(MakeEvent(InputEvent::kMouseDown, 10.f, 20.f));
    GetInputEventQueue().Push(MakeEvent(InputEvent::kKeyDown, 10.f, 20.f));
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"0@10,20", "4@10,20"}));
    // The used mouse down left the queue; the key down stays for the frame.
    ASSERT_EQ(ScriptEvent::GetEventCount(), 1);
    EXPECT_EQ(GetInputEventQueue().At(0).type, InputEvent::kKeyDown);

    seen.clear();
    GetGUIManager().Repaint();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].substr(0, 2), "7@");

    // A component that is gone is no longer called.
    DestroyObjectWithChecks(probe, true);
    seen.clear();
    GetGUIManager().Repaint();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
