// The name hash against zlib's CRC-32, the fixed names of the game kept
// apart by their hashes, and the bus registration's order and bookkeeping.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Framework/Crc32.h"
#include "Game/Framework/EventBus.h"
#include "Platform/ScriptRuntime/Box.h"
#include "tests/Game/GameTestSupport.h"
#include "tests/Game/TestClasses.h"

namespace gametest {
namespace {

using Game::Crc32;
using Game::EventBus;

uint32_t Hash(const std::string& text, Crc32::CaseMode mode) { return Crc32::ComputeString(sr::Str(text), mode); }

TEST(NameHashOracle, AsciiTextsHashAsTheComplementOfZlibsCrc) {
    for (const std::string text : {"", "a", "abc", "ABC", "SaveRequested", "GameFlowStateChanged",
                                   "The quick brown fox jumps over the lazy dog"}) {
        const uint32_t zlib = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
        EXPECT_EQ(Hash(text, Crc32::CaseMode::AsIs), zlib ^ 0xFFFFFFFFu) << text;
    }
    EXPECT_EQ(Hash("ABC", Crc32::CaseMode::AsIs), 0x5C7CFCB7u);
    EXPECT_EQ(Hash("ABC", Crc32::CaseMode(-1)), 0x5C7CFCB7u);
}

// Every fixed text the game declares in its headers, by the header it is in.
std::map<std::string, std::string> FixedTexts() {
    std::map<std::string, std::string> texts;  // text -> where
    const std::regex declaration(R"re(constexpr std::string_view (\w+) = "([^"]*)")re");
    for (const auto& file : std::filesystem::recursive_directory_iterator(std::string(ORVAN_SOURCE_DIR) + "/Game")) {
        if (file.path().extension() != ".h") continue;
        std::ifstream in(file.path());
        std::stringstream source;
        source << in.rdbuf();
        const std::string text = source.str();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it)
            texts.emplace((*it)[2].str(), file.path().filename().string() + ":" + (*it)[1].str());
    }
    return texts;
}

// Event names are keyed by their hash as they are and save keys by their
// lower-cased hash, so no two fixed texts of the game may share either.
TEST(NameHashOracle, TheGamesFixedTextsHaveDistinctHashes) {
    const std::map<std::string, std::string> texts = FixedTexts();
    ASSERT_GT(texts.size(), 20u);
    for (Crc32::CaseMode mode : {Crc32::CaseMode::AsIs, Crc32::CaseMode::Lower}) {
        std::map<uint32_t, std::pair<std::string, std::string>> seen;  // hash -> (name as keyed, where)
        for (const auto& [text, where] : texts) {
            std::string keyed = text;
            if (mode == Crc32::CaseMode::Lower)
                for (char& c : keyed) c = char(std::tolower(static_cast<unsigned char>(c)));
            const auto [it, added] = seen.emplace(Hash(text, mode), std::make_pair(keyed, where));
            // Texts that differ only in letter case are one save key by design.
            EXPECT_TRUE(added || it->second.first == keyed) << where << " and " << it->second.second;
        }
    }
}

std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}

class RankedListener : public System::Object {
    SR_CLASS(RankedListener, System::Object);

public:
    explicit RankedListener(std::string tag = "") : tag(std::move(tag)) {}
    std::string tag;
    bool sendingInside = false;

private:
    SR_METHOD(OnRanked);
    SR_METHOD(OnOther);
    void OnRanked() {
        sendingInside = EventBus::IsSending("Ranked");
        Order().push_back(tag);
    }
    void OnOther(sr::Ref<System::Object>) { Order().push_back(tag + ":other"); }
};

class BusRegistration : TestClassesOf<RankedListener>, public ::testing::Test {
protected:
    void SetUp() override {
        Order().clear();
        EventBus::ResetTables();
    }
    void TearDown() override { EventBus::ResetTables(); }
};

TEST_F(BusRegistration, PrioritiesOrderTheListAndARepeatKeepsTheFirst) {
    auto three = sr::New<RankedListener>("3"), zero = sr::New<RankedListener>("0"), four = sr::New<RankedListener>("4");
    EventBus::AddListenerWithPriority("Ranked", three, Game::EventBusPriority::Late);
    EventBus::AddListenerWithPriority("Ranked", zero, Game::EventBusPriority::First);
    EventBus::AddListenerWithPriority("Ranked", four, Game::EventBusPriority::Last);
    EventBus::AddListenerWithPriority("Ranked", four, Game::EventBusPriority::First);  // ignored
    EventBus::Send("Ranked");
    EXPECT_EQ(Order(), (std::vector<std::string>{"0", "3", "4"}));
    const auto list = EventBus::GetListeners(sr::Str("Ranked"), false);
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ((*list)[2]->priority, Game::EventBusPriority::Last);
    EXPECT_TRUE(zero->sendingInside);
    EXPECT_FALSE(EventBus::IsSending("Ranked"));

    // Two events, two hashes; the first again adds none.
    EventBus::AddListener("Other", zero);
    EventBus::AddListener("Ranked", zero);
    EXPECT_EQ(EventBus::GetTargetEvents(zero, false)->Count(), 2);
}

TEST_F(BusRegistration, ASendNobodyHearsCreatesNoListAndANullArgumentIsAPlainSend) {
    EventBus::Send("Unheard");
    EventBus::SendWithArgument("Unheard", sr::Box(1));
    EXPECT_EQ(EventBus::GetListeners(sr::Str("Unheard"), false).get(), nullptr);
    EXPECT_FALSE(EventBus::IsSending("Unheard"));

    auto listener = sr::New<RankedListener>("a");
    EventBus::AddListener("Other", listener);
    EventBus::SendWithArgument("Other", nullptr);  // the one-parameter handler is passed over
    EXPECT_TRUE(Order().empty());
    EventBus::SendWithArgument("Other", sr::Box(2));
    EXPECT_EQ(Order(), (std::vector<std::string>{"a:other"}));
}

}  // namespace
}  // namespace gametest
