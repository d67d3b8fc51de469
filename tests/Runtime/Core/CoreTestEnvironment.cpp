// Runs the engine start-up once for the whole core test binary, in the order
// the player shell uses (the settings managers, then every global manager,
// from a fake "mainData"), and the engine shut-down after the last test. The
// exit-time clean-up runs from the handler the runtime start-up installs.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "Classes/EngineClassRows.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/CoreModule.h"
#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Support/FakePersistentManager.h"
#include "Runtime/Core/Support/StartupRecord.h"
#include "Runtime/Core/Support/StreamHelpers.h"

namespace CoreTest {

StartupRecord& GetStartupRecord() {
    static StartupRecord record;
    return record;
}

FakePersistentManager& GetMainDataFiles() {
    static FakePersistentManager files;
    return files;
}

}  // namespace CoreTest

namespace {

void RecordStartupMessage(const char* fullText, int, const char*, int, int, int, int) {
    std::string text = fullText;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    CoreTest::GetStartupRecord().messages.push_back(text);
}

// Start-up messages are recorded for the tests, not printed.
int SilenceStartupOutput(int, const char*, va_list) { return 0; }

int CreateAndDeleteObject() {
    Object* object = Object::CreateByClassID(kClassEditorExtension);
    const int id = object ? object->GetInstanceID() : 0;
    DestroySingleObject(object);
    return id;
}

// "mainData" holds one object of each global manager class, far above the
// IDs the tests give their own file objects; the tag manager reads the
// built-in tags and layers only.
void LoadGlobalManagers(CoreTest::StartupRecord& record) {
    CoreTest::FakePersistentManager& files = CoreTest::GetMainDataFiles();
    files.nextPersistentID = 200000;
    for (int slot = 0; slot < kGlobalManagerCount; ++slot) {
        std::function<void(Object&)> read;
        if (slot == kManagerTag)
            read = [](Object& manager) { CoreTest::ReadObject(manager, CoreTest::TagManagerStream({}, {}, {})); };
        files.AddFileObject("mainData", slot + 1, GetManagerClassID(slot), read);
    }
    record.preloadResult = PlayerPreloadSettingsManagers("mainData").c_str();
    record.loadResult = PlayerLoadGlobalManagers("mainData").c_str();
}

class CoreTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        GetModuleRegistry().Register(&RegisterCoreModule);
        RegisterEngineClassRows(GetModuleRegistry());
        ASSERT_TRUE(InitializeEngineRuntime());
        ASSERT_TRUE(StartScriptRuntimeRegistration());
        const LogEntryCallback previousEntry = GetLogEntryCallback();
        const LogOutputCallback previousOutput = GetLogOutputCallback();
        SetLogEntryCallback(&RecordStartupMessage);
        SetLogOutputCallback(&SilenceStartupOutput);
        const bool engine = InitializeEngine();
        const bool graphics = InitializeEngineGraphics();
        SetLogEntryCallback(previousEntry);
        SetLogOutputCallback(previousOutput);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(graphics);

        // The first runtime objects of the process, and the first one after
        // the floor that loading the global managers raises.
        CoreTest::StartupRecord& record = CoreTest::GetStartupRecord();
        record.firstRuntimeIDs[0] = CreateAndDeleteObject();
        record.firstRuntimeIDs[1] = CreateAndDeleteObject();
        LoadGlobalManagers(record);
        record.firstIDAfterFloor = CreateAndDeleteObject();
    }
    void TearDown() override { ShutdownEngine(); }
};

[[maybe_unused]] ::testing::Environment* const s_CoreEnvironment = ::testing::AddGlobalTestEnvironment(new CoreTestEnvironment);

}  // namespace
