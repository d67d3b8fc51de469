#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Runtime/Resources/Units/InputEvent.h"
#include "Runtime/Resources/Units/WeldVertices.h"

using Orvan::InputEvent;

namespace {

DynamicArray<Vector3f> Positions(std::initializer_list<Vector3f> list) {
    DynamicArray<Vector3f> out;
    for (const Vector3f& v : list) out.push_back(v);
    return out;
}

DynamicArray<uint16_t> Indices(std::initializer_list<uint16_t> list) {
    DynamicArray<uint16_t> out;
    for (uint16_t v : list) out.push_back(v);
    return out;
}

}  // namespace

TEST(WeldVertices, MergesEqualPositionsIncludingSignedZero) {
    DynamicArray<Vector3f> positions = Positions({{0, 0, 0}, {1, 0, 0}, {-0.0f, 0, -0.0f}});
    DynamicArray<uint16_t> indices = Indices({0, 1, 2});
    DynamicArray<uint16_t> remap;
    EXPECT_TRUE(WeldVertices(positions, indices, remap));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1].x, 1.0f);
    EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), (std::vector<uint16_t>{0, 1, 0}));
    EXPECT_EQ(std::vector<uint16_t>(remap.begin(), remap.end()), (std::vector<uint16_t>{0, 1, 0}));
}

TEST(WeldVertices, RefusalsAndNothingToMerge) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        DynamicArray<Vector3f> positions;
        DynamicArray<uint16_t> indices;
    } cases[] = {
        {"no vertices", Positions({}), Indices({})},
        {"NaN is never equal", Positions({{nan, 0, 0}, {nan, 0, 0}}), Indices({0, 1, 1})},
        {"index past the vertices", Positions({{0, 0, 0}, {0, 0, 0}}), Indices({0, 1, 2})},
    };
    for (Case& c : cases) {
        const size_t count = c.positions.size();
        const std::vector<uint16_t> before(c.indices.begin(), c.indices.end());
        DynamicArray<uint16_t> remap;
        EXPECT_FALSE(WeldVertices(c.positions, c.indices, remap)) << c.what;
        EXPECT_EQ(c.positions.size(), count) << c.what;
        EXPECT_EQ(std::vector<uint16_t>(c.indices.begin(), c.indices.end()), before) << c.what;
    }

    // More vertices than 16-bit indices can name: refused, unchanged.
    DynamicArray<Vector3f> many;
    for (int i = 0; i < 65537; ++i) many.push_back(Vector3f(0, 0, 0));
    DynamicArray<uint16_t> indices = Indices({0, 1});
    DynamicArray<uint16_t> remap;
    EXPECT_FALSE(WeldVertices(many, indices, remap));
    EXPECT_EQ(many.size(), 65537u);
}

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

#include "Runtime/Resources/Units/UserList.h"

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

#include "Runtime/Resources/Units/ParserSubProgram.h"

TEST(ParserSubProgram, NewRecordHasUnboundChannelsAndEmptyLists) {
    Tintwork::ParserSubProgram program;
    for (int i = 0; i < Tintwork::ParserSubProgram::kChannelSlots; ++i) EXPECT_EQ(program.channels[i], -1) << i;
    EXPECT_EQ(program.channels[29], 0);
    EXPECT_EQ(program.channels[30], 0);
    EXPECT_TRUE(program.programText.empty());
    EXPECT_EQ(program.keywordMask, 0u);
    EXPECT_GE(program.parameters[0].capacity(), 8u);
    EXPECT_TRUE(program.namedIndices.empty());
    program.AddNamedIndex(int32_t(3.7f), "_MainTex");
    program.AddNamedIndex(int32_t(-3.7f), "_Other");
    EXPECT_EQ(program.namedIndices[0], (std::pair<std::string, int32_t>{"_MainTex", 3}));
    EXPECT_EQ(program.namedIndices[1].second, -3);
}
