#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Misc/InputEvent.h"

using Orvan::InputEvent;

TEST(InputEvent, NewCopiedAndAssignedEventsOwnTheirNames) {
    InputEvent fresh;
    EXPECT_EQ(fresh.type, 11);
    EXPECT_EQ(fresh.button, 0);
    EXPECT_EQ(fresh.keyCode, 0);
    EXPECT_EQ(fresh.commandName, nullptr);

    InputEvent named;
    named.type = 7;
    named.commandName = new char[5];
    std::memcpy(named.commandName, "Copy", 5);
    {
        InputEvent copy(named);
        EXPECT_EQ(copy.type, 7);
        ASSERT_NE(copy.commandName, named.commandName);
        EXPECT_STREQ(copy.commandName, "Copy");
    }
    EXPECT_STREQ(named.commandName, "Copy");  // the copy's end left it intact

    named = fresh;  // assigning a nameless event frees the name
    EXPECT_EQ(named.commandName, nullptr);
    EXPECT_EQ(named.type, 11);
}
