#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Player/InputEventQueue.h"

namespace {

InputEvent MakeQueueEvent(int type, float x = 0.f) {
    InputEvent e;
    e.type = type;
    e.mousePosition = Vector2f(x, 0.f);
    return e;
}

TEST(InputEventQueue, IgnoredEventsAreDroppedAndEmptyPopLeavesTheOutEvent) {
    InputEventQueue queue;
    queue.Push(MakeQueueEvent(InputEvent::kIgnore));
    EXPECT_EQ(queue.Count(), 0);

    InputEvent out = MakeQueueEvent(InputEvent::kKeyDown, 7.f);
    out.SetCommandName("Copy");
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.type, InputEvent::kKeyDown);
    EXPECT_EQ(out.mousePosition.x, 7.f);
    EXPECT_STREQ(out.commandName, "Copy");
}

TEST(InputEventQueue, PopsInArrivalOrderAndRemoveAtShiftsTheRest) {
    InputEventQueue queue;
    for (int i = 0; i < 5; ++i) queue.Push(MakeQueueEvent(InputEvent::kMouseDown, float(i)));
    queue.RemoveAt(1);  // nearer the front
    queue.RemoveAt(2);  // nearer the back (was index 3)
    queue.RemoveAt(9);  // outside: ignored
    ASSERT_EQ(queue.Count(), 3);
    float seen[3];
    for (int i = 0; i < 3; ++i) seen[i] = queue.At(i).mousePosition.x;
    EXPECT_EQ(seen[0], 0.f);
    EXPECT_EQ(seen[1], 2.f);
    EXPECT_EQ(seen[2], 4.f);

    InputEvent out;
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.mousePosition.x, 0.f);
    EXPECT_EQ(queue.Count(), 2);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}

TEST(InputEventQueue, APoppedCommandNameOutlivesTheQueue) {
    InputEvent out;
    {
        InputEventQueue queue;
        InputEvent command = MakeQueueEvent(InputEvent::kCommandRun);
        command.SetCommandName("SelectAll");
        queue.Push(command);
        command.SetCommandName("Other");  // the queue holds its own copy
        ASSERT_TRUE(queue.Pop(out));
        queue.Push(MakeQueueEvent(InputEvent::kRepaint));
    }
    ASSERT_NE(out.commandName, nullptr);
    EXPECT_STREQ(out.commandName, "SelectAll");
}

TEST(InputEventQueue, TheTypeIsThirtyTwoBits) {
    static_assert(sizeof(InputEvent{}.type) == 4);
    static_assert(sizeof(InputEvent{}.keyCode) == 2 && sizeof(InputEvent{}.character) == 2);
    SUCCEED();
}

}  // namespace
