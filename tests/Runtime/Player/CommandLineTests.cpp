#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Player/CommandLine.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"

namespace {

// Keeps the argument texts alive while the command line points at them.
class Arguments {
public:
    Arguments(std::initializer_list<const char*> args) : m_Texts(args.begin(), args.end()) {
        for (std::string& t : m_Texts) m_Pointers.push_back(t.data());
        ParseCommandLine(int(m_Pointers.size()), m_Pointers.data());
    }
    ~Arguments() { ParseCommandLine(0, nullptr); }

private:
    std::vector<std::string> m_Texts;
    std::vector<char*> m_Pointers;
};

std::vector<std::string> Values(const char* option) {
    std::vector<std::string> out;
    for (const EngineString& v : GetCommandLineValues(option)) out.emplace_back(v.c_str());
    return out;
}

TEST(CommandLine, OptionsAreMatchedWithOneMinusIgnoringCase) {
    {
        Arguments args{"player", "-BATCHMODE"};
        EXPECT_TRUE(GetCommandLine().batchMode);
        EXPECT_FALSE(GetCommandLine().automated);
        EXPECT_FALSE(IsInteractiveRun());
    }
    {
        Arguments args{"player", "batchmode", "--automated"};
        EXPECT_FALSE(GetCommandLine().batchMode);
        EXPECT_FALSE(GetCommandLine().automated);
        EXPECT_TRUE(IsInteractiveRun());
    }
    {
        Arguments args{"-automated"};  // the program path counts too
        EXPECT_TRUE(HasCommandLineOption("automated"));
        EXPECT_FALSE(IsInteractiveRun());
    }
    Arguments none{};
    EXPECT_FALSE(HasCommandLineOption("batchmode"));
}

TEST(CommandLine, ValuesFollowTheFirstOccurrenceUpToTheNextOption) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::string> values;
    } cases[] = {
        {{"player", "-fmoddebuglevel", "3", "4", "-x"}, {"3", "4"}},
        {{"player", "-fmoddebuglevel", "-x", "3"}, {}},
        {{"player", "-fmoddebuglevel", "3", "-x", "-fmoddebuglevel", "5"}, {"3"}},
        {{"player", "-fmoddebuglevel"}, {}},
        {{"player", "3"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts(c.args.begin(), c.args.end());
        std::vector<char*> pointers;
        for (std::string& t : texts) pointers.push_back(t.data());
        ParseCommandLine(int(pointers.size()), pointers.data());
        EXPECT_EQ(Values("fmoddebuglevel"), c.values) << c.args.size();
        EXPECT_EQ(std::string(GetFirstCommandLineValue("fmoddebuglevel").c_str()),
                  c.values.empty() ? "" : c.values.front());
    }
    ParseCommandLine(0, nullptr);
}

TEST(CommandLine, PreferencesMapTheKeyAndOnlyExactYesOrNoAreBooleans) {
    playertest::FakePlatform& platform = playertest::Platform();
    SetPreferenceBool("Stats@Done", true);
    EXPECT_EQ(platform.defaults["Stats_Done"], "yes");
    EXPECT_TRUE(GetPreferenceBool("Stats@Done", false));
    SetPreferenceBool("Stats@Done", false);
    EXPECT_FALSE(GetPreferenceBool("Stats@Done", true));

    struct Case {
        const char* stored;
        bool defaultValue;
        bool expected;
    } cases[] = {{"Yes", false, false}, {"NO", true, true}, {"", true, true}, {"yes", false, true}};
    for (const Case& c : cases) {
        SetPreferenceString("Flag", c.stored);
        EXPECT_EQ(GetPreferenceBool("Flag", c.defaultValue), c.expected) << c.stored;
    }
    EXPECT_EQ(std::string(GetPreferenceString("Absent").c_str()), "");
    EXPECT_EQ(std::string(GetUserDefaultString("Absent", "fallback").c_str()), "fallback");
}

TEST(CommandLine, CopyBufferIsTheEnginesOwn) {
    EXPECT_EQ(std::string(GetSystemCopyBuffer().c_str()), "");
    SetSystemCopyBuffer("copied");
    EXPECT_EQ(std::string(GetSystemCopyBuffer().c_str()), "copied");
    SetSystemCopyBuffer(nullptr);
    EXPECT_EQ(std::string(GetSystemCopyBuffer().c_str()), "");
}

}  // namespace
