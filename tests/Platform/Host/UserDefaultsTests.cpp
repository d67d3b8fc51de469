#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include "HostTestSupport.h"
#include "Platform/Host/Bundle.h"
#include "Platform/Host/HostLog.h"
#include "Platform/Host/PropertyList.h"
#include "Platform/Host/UserDefaults.h"

using host::UserDefaults;
using host::Value;

TEST(UserDefaults, SynchronizeWritesAPropertyListThatReadsBack) {
    hosttest::TempFolder dir;
    std::string path = dir.file("prefs.plist");
    {
        UserDefaults d(path);
        d.setInteger("Level", -1);
        d.setFloat("Volume", 0.75f);
        d.setString("Name", "runner");
        d.setBool("Done", true);
        d.setArgumentValue("AppleLanguages", Value::MakeArray({Value::String("fr")}));
        ASSERT_TRUE(d.synchronize());
        EXPECT_EQ(d.synchronizeCount(), 1u);
    }
    Value file;
    ASSERT_TRUE(host::ReadPropertyListFile(path, file));
    EXPECT_EQ(file.find("Level")->int64Value(), -1);
    EXPECT_FLOAT_EQ(file.find("Volume")->floatValue(), 0.75f);
    EXPECT_EQ(file.find("Name")->stringValue(), "runner");
    EXPECT_TRUE(file.find("Done")->isBool());
    // Command-line values are read, never written.
    EXPECT_EQ(file.find("AppleLanguages"), nullptr);
    EXPECT_EQ(hosttest::ListFolder(dir.path()), (std::vector<std::string>{"prefs.plist"}));

    UserDefaults again(path);
    EXPECT_EQ(again.objectForKey("Level"), Value::Int64(-1));
    EXPECT_EQ(again.objectForKey("Name").stringValue(), "runner");
    EXPECT_TRUE(again.objectForKey("Missing").isNull());
}

TEST(UserDefaults, StoredValuesShadowArgumentsAndRemoveOnlyTheStoredOne) {
    hosttest::TempFolder dir;
    UserDefaults d(dir.file("p.plist"));
    d.setArgumentValue("AppleLanguages", Value::MakeArray({Value::String("de")}));
    EXPECT_TRUE(d.hasKey("AppleLanguages"));
    d.setObject("AppleLanguages", Value::MakeArray({Value::String("ja")}));
    EXPECT_EQ(d.objectForKey("AppleLanguages").arrayValue()[0].stringValue(), "ja");
    d.removeObjectForKey("AppleLanguages");
    EXPECT_EQ(d.objectForKey("AppleLanguages").arrayValue()[0].stringValue(), "de");

    d.setInteger("a", 1);
    d.setObject("a", Value());  // a null removes
    EXPECT_FALSE(d.hasKey("a"));
    d.setInteger("b", 2);
    Value all = d.dictionaryRepresentation();
    EXPECT_EQ(all.keys(), (std::vector<std::string>{"AppleLanguages", "b"}));
}

TEST(UserDefaults, SynchronizeMakesTheFileEvenWhenNothingChangedAndFailsLoudly) {
    hosttest::TempFolder dir;
    // The Preferences folder is made when missing.
    UserDefaults d(dir.file("Library/Preferences/x.plist"));
    EXPECT_TRUE(d.synchronize());
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(d.synchronizeCount(), 2u);
    Value file;
    ASSERT_TRUE(host::ReadPropertyListFile(dir.file("Library/Preferences/x.plist"), file));
    EXPECT_TRUE(file.isDictionary());

    hosttest::WriteText(dir.file("plain"), "a file, not a folder");
    UserDefaults bad(dir.file("plain/y.plist"));
    std::vector<std::string> logged;
    host::SetHostLogSink([&](const std::string& line) { logged.push_back(line); });
    std::string error;
    EXPECT_FALSE(bad.synchronize(&error));
    host::SetHostLogSink(nullptr);
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_EQ(logged, (std::vector<std::string>{"UserDefaults: " + error}));
    EXPECT_EQ(bad.synchronizeCount(), 0u);
}

// A synchronize that would write the bytes the file already holds leaves it
// alone (no new file is renamed over it); one whose file was removed,
// replaced or edited since it was read or written writes again, as does one
// after a change.
TEST(UserDefaults, SynchronizeRewritesOnlyAFileThatDiffersFromTheStoredValues) {
    hosttest::TempFolder dir;
    const std::string path = dir.file("p.plist");
    auto inode = [&] {
        struct stat st {};
        return stat(path.c_str(), &st) == 0 ? uint64_t(st.st_ino) : uint64_t(0);
    };
    {
        UserDefaults first(path);
        first.setString("k", "v");
        ASSERT_TRUE(first.synchronize());
    }
    struct Case {
        const char* name;
        std::function<void(UserDefaults&)> between;
        bool rewritten;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](UserDefaults&) {}, false},
        {"a value changed", [](UserDefaults& d) { d.setString("k", "w"); }, true},
        {"a value set to what it was", [](UserDefaults& d) { d.setString("k", d.objectForKey("k").stringValue()); },
         false},
        {"the file removed", [&](UserDefaults&) { std::remove(path.c_str()); }, true},
        {"the file replaced by another writer",
         [&](UserDefaults& d) {
             host::WriteFileAtomically(path, host::SerializePropertyList(d.dictionaryRepresentation()));
         },
         true},
        {"the file edited in place", [&](UserDefaults&) { hosttest::WriteText(path, "edited"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefaults d(path);
        d.objectForKey("k");  // loaded
        c.between(d);
        const uint64_t before = inode();
        const std::string value = d.objectForKey("k").stringValue();
        ASSERT_TRUE(d.synchronize());
        EXPECT_EQ(d.synchronizeCount(), 1u);
        if (c.rewritten)
            EXPECT_NE(inode(), before);
        else
            EXPECT_EQ(inode(), before);
        Value file;
        ASSERT_TRUE(host::ReadPropertyListFile(path, file));
        EXPECT_EQ(file.find("k")->stringValue(), value);
        // A second synchronize right after has nothing to write.
        const uint64_t written = inode();
        ASSERT_TRUE(d.synchronize());
        EXPECT_EQ(inode(), written);
    }
}

TEST(UserDefaults, DamagedFileStartsEmptyAndIsReplaced) {
    hosttest::TempFolder dir;
    std::string path = dir.file("p.plist");
    hosttest::WriteText(path, "not a plist");
    UserDefaults d(path);
    std::vector<std::string> logged;
    host::SetHostLogSink([&](const std::string& line) { logged.push_back(line); });
    EXPECT_TRUE(d.dictionaryRepresentation().dictionaryValue().empty());
    host::SetHostLogSink(nullptr);
    EXPECT_EQ(logged, (std::vector<std::string>{"UserDefaults: ignoring unreadable " + path}));
    d.setString("k", "v");
    ASSERT_TRUE(d.synchronize());
    Value file;
    ASSERT_TRUE(host::ReadPropertyListFile(path, file));
    EXPECT_EQ(file.find("k")->stringValue(), "v");
}

TEST(UserDefaults, AFileWithANulInAStringIsUnreadableAndTheProcessGoesOn) {
    hosttest::TempFolder dir;
    std::string path = dir.file("p.plist");
    hosttest::WriteText(path, hosttest::BinaryPropertyListWithNul(false));
    UserDefaults d(path);
    std::vector<std::string> logged;
    host::SetHostLogSink([&](const std::string& line) { logged.push_back(line); });
    EXPECT_TRUE(d.objectForKey("Key").isNull());
    host::SetHostLogSink(nullptr);
    EXPECT_EQ(logged, (std::vector<std::string>{"UserDefaults: ignoring unreadable " + path}));
}

TEST(UserDefaults, StandardLivesInThePreferencesFolderUnderTheBundleIdentifier) {
    hosttest::TempFolder home, bundle;
    hosttest::SandboxScope scope(home.path(), bundle.path());
    host::WriteFileAtomically(bundle.file("Info.plist"),
                              host::SerializePropertyList(Value::MakeDictionary(
                                  {{"CFBundleIdentifier", Value::String("com.example.runner")}})));
    host::Bundle::resetMain();
    UserDefaults::resetStandard();
    EXPECT_EQ(UserDefaults::standard().path(), home.path() + "/Library/Preferences/com.example.runner.plist");
    host::Bundle::resetMain();
    UserDefaults::resetStandard();
}
