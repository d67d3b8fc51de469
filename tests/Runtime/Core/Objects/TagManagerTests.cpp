// Tags, layers and sorting layers: the built-ins, reading and writing the
// manager, the registration messages and the sorting-layer values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/TagManager.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Support/FakeScriptingHooks.h"
#include "Runtime/Core/Support/StreamHelpers.h"

namespace {

using CoreTest::Bytes;
using CoreTest::SortingLayerData;
using CoreTest::TagManagerStream;

// Reads into the start-up's tag manager and puts the built-ins back afterwards.
class TagManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Manager = GetTagManagerPtr();
        ASSERT_NE(m_Manager, nullptr);
    }
    void TearDown() override { CoreTest::ReadObject(*m_Manager, TagManagerStream({}, {}, {})); }

    void Read(const std::vector<std::string>& tags, const std::vector<std::string>& layers = {},
              const std::vector<SortingLayerData>& sorting = {}) {
        CoreTest::ReadObject(*m_Manager, TagManagerStream(tags, layers, sorting));
    }

    TagManager* m_Manager = nullptr;
};

const std::vector<std::string> kBuiltInLayers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};

TEST_F(TagManagerTest, BuiltInTagsAndLayersTranslateBothWays) {
    const struct {
        int number;
        const char* name;
    } tags[] = {{0, "Untagged"}, {1, "Respawn"}, {2, "Finish"}, {3, "EditorOnly"},
                {5, "MainCamera"}, {6, "Player"}, {7, "GameController"}};
    for (const auto& tag : tags) {
        EXPECT_EQ(StringToTag(tag.name), tag.number);
        EXPECT_EQ(TagToString(tag.number), tag.name);
    }
    EXPECT_EQ(TagToString(4), "");
    EXPECT_EQ(StringToTag("untagged"), -1);  // case-sensitive
    EXPECT_EQ(StringToTag(""), -1);
    for (int layer = 0; layer < 8; ++layer) EXPECT_EQ(LayerToString(layer), kBuiltInLayers[size_t(layer)].c_str()) << layer;
    EXPECT_EQ(StringToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(StringToLayer("UI"), 5);
    EXPECT_EQ(StringToLayer("Nothing"), -1);

    LogCapture log;
    EXPECT_EQ(LayerToString(32), "");
    EXPECT_EQ(LayerToString(-1), "");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Layer index out of bounds", "Layer index out of bounds"}));
    EXPECT_EQ(log.Entries()[0].mode, kLogError);
}

TEST_F(TagManagerTest, UserTagsAreNumberedAndWrittenBackUnchanged) {
    struct Case {
        std::vector<std::string> read;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {{"Enemy", "Boss", ""}, {"Enemy", "Boss", ""}},
        {{}, {""}},
        {{"Ring"}, {"Ring", ""}},
    };
    for (const Case& c : cases) {
        Read(c.read);
        for (size_t i = 0; i < c.read.size(); ++i) EXPECT_EQ(TagToString(kFirstUserTag + int(i)), c.read[i].c_str());
        if (!c.read.empty() && !c.read[0].empty()) {
            EXPECT_EQ(StringToTag(c.read[0].c_str()), kFirstUserTag);
        }
        std::vector<std::string> layers = kBuiltInLayers;
        layers.resize(32);
        EXPECT_EQ(CoreTest::WriteObject(*m_Manager), TagManagerStream(c.written, layers, {{"Default", 0, 0}}));
    }
}

TEST_F(TagManagerTest, AManagerMadeFromCodeStartsFromTheBuiltIns) {
    Read({"Enemy"}, {}, {{"Back", 3, 77}, {"Default", 0, 0}});
    Object* fresh = Object::CreateByClassID(kClassTagManager);
    ASSERT_NE(fresh, nullptr);
    fresh->Reset();
    auto& made = static_cast<TagManager&>(*fresh);
    EXPECT_EQ(StringToTag("Enemy"), -1);
    EXPECT_EQ(StringToTag("MainCamera"), 5);
    EXPECT_EQ(StringToLayer("Water"), 4);
    ASSERT_EQ(made.GetSortingLayers().size(), 1u);
    EXPECT_EQ(made.GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(made.GetDefaultSortingLayerIndex(), 0);

    std::vector<std::string> layers = kBuiltInLayers;
    layers.resize(32);
    const Bytes written = CoreTest::WriteObject(made);
    EXPECT_EQ(written, TagManagerStream({""}, layers, {{"Default", 0, 0}}));
    // What it wrote reads back into the same bytes.
    Object* second = Object::CreateByClassID(kClassTagManager);
    ASSERT_NE(second, nullptr);
    CoreTest::ReadObject(*second, written);
    EXPECT_EQ(CoreTest::WriteObject(*second), written);
    DestroySingleObject(second);
    DestroySingleObject(fresh);
}

TEST_F(TagManagerTest, DuplicatesKeepTheFirstRegistration) {
    LogCapture log;
    std::vector<std::string> layers(32);
    layers[0] = "Ground";  // names of the built-in layers are ignored
    layers[3] = "Hidden";
    layers[9] = "Track";
    layers[12] = "Track";
    Read({"Ring", "Player"}, layers);
    EXPECT_EQ(StringToTag("Player"), 6);
    EXPECT_EQ(TagToString(20001), "Player");
    EXPECT_EQ(LayerToString(0), "Default");
    EXPECT_EQ(LayerToString(3), "");
    EXPECT_EQ(StringToLayer("Hidden"), -1);
    EXPECT_EQ(StringToLayer("Ground"), -1);
    EXPECT_EQ(StringToLayer("Track"), 9);
    EXPECT_EQ(LayerToString(12), "Track");
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Default GameObject Tag: Player already registered",
                                                        "Default GameObject BitMask: Track already registered"}));
    for (const LogCapture::Entry& entry : log.Entries()) {
        EXPECT_EQ(entry.mode, kLogLog);
        EXPECT_EQ(entry.instanceID, m_Manager->GetInstanceID());
    }
}

TEST_F(TagManagerTest, SortingLayerValuesCountFromTheDefaultLayer) {
    Read({}, {}, {{"Back", 3, 77}, {"Default", 0, 0}, {"Front", 5, 99}});
    EXPECT_EQ(m_Manager->GetDefaultSortingLayerIndex(), 1);
    const struct {
        uint32_t uniqueID;
        int value;
    } values[] = {{77, -1}, {99, 1}, {0, 0}, {12345, 0}};
    for (const auto& v : values) EXPECT_EQ(m_Manager->GetSortingLayerValueFromUniqueID(v.uniqueID), v.value) << v.uniqueID;
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(1), 5u);
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(-1), 3u);
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(2), 0u);
    EXPECT_EQ(m_Manager->GetSortingLayerUserIDFromValue(-2), 0u);

    // Without a userID 0 entry the default layer goes in front.
    Read({}, {}, {{"Back", 3, 77}, {"Front", 5, 99}});
    ASSERT_EQ(m_Manager->GetSortingLayers().size(), 3u);
    EXPECT_EQ(m_Manager->GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(m_Manager->GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(m_Manager->GetSortingLayerValueFromUniqueID(99), 2);
}

TEST_F(TagManagerTest, AnUnknownTagFromAScriptRaises) {
    CoreTest::FakeScriptingHooks hooks;
    EXPECT_EQ(StringToTagOrRaise("Finish"), 2);
    try {
        StringToTagOrRaise("Nope");
        ADD_FAILURE() << "no exception raised";
    } catch (const CoreTest::FakeScriptException& e) {
        EXPECT_EQ(e.message, "Tag: Nope is not defined!");
    }
}

TEST_F(TagManagerTest, ACorruptTagCountReadsNothing) {
    Bytes bytes;
    CoreTest::PutInt(bytes, 1 << 30);  // far more tags than bytes
    LogCapture log;
    CoreTest::ReadObject(*m_Manager, bytes);
    EXPECT_EQ(TagToString(kFirstUserTag), "");
    EXPECT_EQ(StringToTag("MainCamera"), 5);
}

TEST_F(TagManagerTest, TypeTreeDescribesTagsLayersAndSortingLayers) {
    TypeTree root;
    TypeTreeTransfer tree(0, root, m_Manager, int32_t(sizeof(TagManager)));
    m_Manager->TransferTypeTree(tree);
    EXPECT_EQ(std::string(root.m_Name.c_str()), "Base");
    EXPECT_EQ(std::string(root.m_Type.c_str()), "TagManager");
    ASSERT_EQ(root.m_Children.size(), 34u);
    auto child = root.m_Children.begin();
    EXPECT_EQ(std::string(child->m_Name.c_str()), "tags");
    EXPECT_EQ(std::string(child->m_Type.c_str()), "vector");
    EXPECT_EQ(child->m_MetaFlag & kMetaFlagPlainField, kMetaFlagPlainField);
    ++child;
    EXPECT_EQ(std::string(child->m_Name.c_str()), "Builtin Layer 0");
    EXPECT_EQ(child->m_MetaFlag & kMetaFlagReadOnly, kMetaFlagReadOnly);
    std::advance(child, 8);
    EXPECT_EQ(std::string(child->m_Name.c_str()), "User Layer 8");
    EXPECT_EQ(child->m_MetaFlag & kMetaFlagReadOnly, 0);
    EXPECT_EQ(std::string(root.m_Children.back().m_Name.c_str()), "m_SortingLayers");
    const TypeTree& entry = root.m_Children.back().m_Children.front().m_Children.back();
    EXPECT_EQ(std::string(entry.m_Type.c_str()), "SortingLayerEntry");
    std::vector<std::string> fields;
    for (const TypeTree& field : entry.m_Children) fields.push_back(field.m_Name.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"name", "userID", "uniqueID"}));
}

}  // namespace
