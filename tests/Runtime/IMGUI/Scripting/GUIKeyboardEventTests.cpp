// Key-down events made from key descriptions, their hashes and equality.
#include "ScriptAPI/Event.h"
#include "tests/Runtime/IMGUI/Scripting/GUIScriptingTestSupport.h"

namespace {
using GUIEventKeyboard = guiscripttest::GUIScriptFixture;
}  // namespace

namespace {

using OrvanEngine::Event;

TEST_F(GUIEventKeyboard, DescriptionsGiveKeyDownEventsWithCodesCharactersAndModifiers) {
    struct Case {
        const char* key;
        int modifiers, keyCode, character;
    };
    for (const Case& c : {Case{"^#a", 3, 97, 0}, Case{"a", 0, 97, 97}, Case{"A", 0, 97, 97},
                          Case{"[5]", 0, 261, '5'}, Case{"return", 0, 13, 10}, Case{"space", 0, 32, 32},
                          Case{"up", 64, 273, 0}, Case{"#pgup", 65, 280, 0}, Case{"F12", 64, 293, 0},
                          Case{"LeftShift", 0, 304, 0}, Case{"", 0, 0, 0}}) {
        sr::Ref<Event> event = Event::KeyboardEvent(sr::Str(c.key));
        EXPECT_EQ(int(event->get_type()), 4) << c.key;
        EXPECT_EQ(event->get_modifiers(), c.modifiers) << c.key;
        EXPECT_EQ(event->get_keyCode(), c.keyCode) << c.key;
        EXPECT_EQ(int(event->get_character()), c.character) << c.key;
    }
}

TEST_F(GUIEventKeyboard, ANameWithoutAKeyCodeLogsOnceAndGivesCodeZero) {
    for (const char* key : {"&", "$a"}) {
        scriptingtest::LogRecorder log;
        sr::Ref<Event> event = Event::KeyboardEvent(sr::Str(key));
        EXPECT_EQ(event->get_keyCode(), 0) << key;
        EXPECT_EQ(log.With("key name").size(), 1u) << key;
    }
    EXPECT_EQ(Event::KeyboardEvent(sr::Str("&"))->get_modifiers(), 4);
}

TEST_F(GUIEventKeyboard, KeyEventsHashAndCompareByKeyCodeAndModifiers) {
    sr::Ref<Event> a = Event::KeyboardEvent(sr::Str("a"));
    EXPECT_EQ(a->GetHashCode(), 3589);
    sr::Ref<Event> other = Event::KeyboardEvent(sr::Str("a"));
    other->set_character(u'x');
    EXPECT_TRUE(a->Equals(other.get()));
    EXPECT_FALSE(a->Equals(Event::KeyboardEvent(sr::Str("#a")).get()));
    sr::Ref<Event> repaint = sr::New<Event>();
    repaint->set_type(OrvanEngine::EventType::Repaint);
    sr::Ref<Event> repaint2 = sr::New<Event>();
    repaint2->set_type(OrvanEngine::EventType::Repaint);
    EXPECT_FALSE(repaint->Equals(repaint2.get()));
}

}  // namespace
