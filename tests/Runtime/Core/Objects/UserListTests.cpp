#include <gtest/gtest.h>

#include "Runtime/Core/Objects/UserList.h"

TEST(UserList, SwapRemoveFixesBackIndicesAndClearDetachesBothWays) {
    UserList asset(nullptr), other(nullptr);
    UserListNode a(nullptr), b(nullptr), c(nullptr);
    asset.AddUser(a);
    asset.AddUser(b);
    asset.AddUser(other);  // two-way link at position 2
    asset.AddUser(c);
    ASSERT_EQ(asset.GetSize(), 4u);
    ASSERT_EQ(other.GetSize(), 1u);
    EXPECT_EQ(other.GetLink(0).backIndex, 2);

    a.Clear();  // c moves into position 0
    EXPECT_EQ(c.GetIndex(), 0);
    EXPECT_FALSE(a.IsAttached());
    asset.RemoveLink(0);  // the two-way link (last) moves into 0; the other list learns it
    EXPECT_EQ(other.GetLink(0).backIndex, 0);
    EXPECT_EQ(asset.GetSize(), 2u);

    UserList second(nullptr);
    second.AddUser(b);  // attaching elsewhere moves the node
    EXPECT_EQ(b.GetList(), &second);
    EXPECT_EQ(b.GetIndex(), 0);
    EXPECT_EQ(asset.GetSize(), 1u);

    asset.Clear();
    EXPECT_EQ(other.GetSize(), 0u);
    EXPECT_EQ(asset.GetSize(), 0u);
}
