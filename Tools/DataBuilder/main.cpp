// orvan-databuilder: makes the player's data folder from the text sources
// under Data/ (see Data/README.md).
#include <cstdio>
#include <cstring>
#include <string>

#include "Classes/EngineModules.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/EngineStartup.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/Scripting/ScriptingRuntimeStartup.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: orvan-databuilder --source DATA_SOURCES --out DATA_FOLDER [--fonts FONT_FOLDER] [--shared SHARED_SOURCES]\n"
                 "       orvan-databuilder --describe CLASS\n");
}

}  // namespace

int main(int argc, char** argv) {
    DataBuildOptions options;
    std::string describe;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--source") && hasValue) options.sourceFolder = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && hasValue) options.outputFolder = argv[++i];
        else if (!std::strcmp(argv[i], "--fonts") && hasValue) options.fontFolder = argv[++i];
        else if (!std::strcmp(argv[i], "--shared") && hasValue) options.sharedFolder = argv[++i];
        else if (!std::strcmp(argv[i], "--describe") && hasValue) describe = argv[++i];
        else {
            Usage();
            return 2;
        }
    }
    if (describe.empty() && (options.sourceFolder.empty() || options.outputFolder.empty())) {
        Usage();
        return 2;
    }

    RegisterEngineModules(GetModuleRegistry());
    if (!InitializeEngineRuntime()) {
        std::fprintf(stderr, "orvan-databuilder: the engine runtime did not start\n");
        return 1;
    }
    InitPersistentManager();
    // Script components are bound to their classes as the player binds them:
    // the script runtime runs with the shell's script images.
    const char* runtimeArguments[] = {argv[0]};
    if (!StartScriptingRuntime("", "", 1, runtimeArguments) || !InitializeEngine()) {
        std::fprintf(stderr, "orvan-databuilder: the engine did not start\n");
        return 1;
    }

    // Objects loaded back for verification may upload to the device when
    // they wake: the null device takes that without a GPU.
    GfxDeviceNull* nullDevice = nullptr;
    if (!IsGfxDevicePresent()) {
        nullDevice = ORVAN_NEW(GfxDeviceNull, kMemGfxDevice);
        SetGfxDevice(nullDevice);
    }

    int status = 0;
    try {
        if (!describe.empty()) {
            std::fputs(DescribeClassFields(describe).c_str(), stdout);
        } else {
            const int count = BuildDataFolder(options);
            std::printf("orvan-databuilder: wrote and verified %d data files in %s\n", count,
                        options.outputFolder.c_str());
        }
    } catch (const BuildError& error) {
        std::fprintf(stderr, "orvan-databuilder: error: %s\n", error.what());
        status = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvan-databuilder: error: %s\n", error.what());
        status = 1;
    }
    std::fflush(stdout);
    ShutdownEngine();
    if (nullDevice) {
        SetGfxDevice(nullptr);
        DestroyGfxDevice(nullDevice);
    }
    CleanupPersistentManager();
    ShutdownScriptingRuntime();
    return status;
}
