#include "Tools/DataBuilder/ShaderSources.h"

#include <memory>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/ParsedShader.h"
#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"
#include "Runtime/Shaders/Tintwork/ShaderConversion.h"
#include "Tools/DataBuilder/BuildError.h"

namespace {

// A program the builder's device accepts whatever its text: the build keeps
// every sub-program, and the player's device decides which it can run.
class BuiltProgram final : public GpuProgram {};

// Renderer type 4 without a GPU, whose programs always create.
class ShaderBuildDevice final : public GfxDeviceNull {
public:
    ShaderBuildDevice() : GfxDeviceNull(kGfxRendererNone) {}
    GpuProgram* CreateGpuProgram(const std::string&, CreateGpuProgramOutput&) override {
        return ORVAN_NEW(BuiltProgram, kMemShader);
    }
};

// The builder's device and the mapper while the shaders are parsed; the
// previous ones come back however the parse ends.
class ShaderBuildScope {
public:
    explicit ShaderBuildScope(ScriptMapper& mapper)
        : m_PreviousDevice(IsGfxDevicePresent() ? &GetGfxDevice() : nullptr),
          m_PreviousMapper(GetManagerByIndex(kManagerScriptMapper)),
          m_PreviousName(Tintwork::CurrentShaderName()) {
        SetGfxDevice(&m_Device);
        SetManagerByIndex(kManagerScriptMapper, &mapper);
    }
    ~ShaderBuildScope() {
        SetManagerByIndex(kManagerScriptMapper, m_PreviousMapper);
        SetGfxDevice(m_PreviousDevice);
        Tintwork::CurrentShaderName() = m_PreviousName;
    }
    ShaderBuildScope(const ShaderBuildScope&) = delete;
    ShaderBuildScope& operator=(const ShaderBuildScope&) = delete;

private:
    ShaderBuildDevice m_Device;
    GfxDevice* m_PreviousDevice;
    Object* m_PreviousMapper;
    std::string m_PreviousName;
};

struct ParseResult {
    std::string name;
    ShaderErrors errors;
};

// One parse and conversion of the shader's text; the runtime shader is
// not kept.
ParseResult ParseOnce(Shader& shader, std::vector<int>& dependencies) {
    ParseResult result;
    const EngineString& text = shader.GetScript();
    std::unique_ptr<Tintwork::ParserShader> tree;
    Tintwork::CurrentShaderName().clear();
    Tintwork::ParsedShader* parsed = Tintwork::ParseShader(text.data(), text.size(), dependencies, false, tree,
                                                           result.errors, kGfxRendererNone, &shader);
    tree.reset();
    if (parsed) ORVAN_DELETE(parsed, kMemShader);
    result.name = Tintwork::CurrentShaderName();
    return result;
}

// The first error entry (not a warning) at its line of the text's file.
void ThrowFirstError(const ShaderToBuild& entry, const ParseResult& result) {
    for (const ShaderErrors::ShaderError& error : result.errors.GetErrors()) {
        if (error.warning) continue;
        std::string message = error.message;
        while (!message.empty() && message.back() == '\n') message.pop_back();
        const int line = error.line > 0 ? entry.firstLine + error.line - 1 : 0;
        const std::string name = result.name.empty() ? std::string() : "shader \"" + result.name + "\": ";
        throw BuildError(entry.textFile, line, name + message);
    }
}

}  // namespace

void BuildShaders(const std::vector<ShaderToBuild>& shaders, ScriptMapper& mapper,
                  const std::function<void(const ShaderToBuild&)>& checkLog) {
    ShaderBuildScope scope(mapper);

    // Every shader parsed and named first: a Fallback or UsePass may name a
    // shader later in the list, and finds it through the mapper by the
    // runtime shader it made.
    std::vector<const ShaderToBuild*> withText;
    for (const ShaderToBuild& entry : shaders) {
        Shader& shader = *entry.shader;
        if (shader.GetScript().empty()) continue;
        shader.SetBaked(false);
        const EngineString text = shader.GetScript();
        shader.SetScript(text);
        checkLog(entry);
        if (shader.GetDeclaredName().empty()) {
            std::vector<int> unused;
            ThrowFirstError(entry, ParseOnce(shader, unused));
            throw BuildError(entry.textFile, entry.firstLine, "the shader text declares no name (Shader \"...\" { ... })");
        }
        // Every program creates on this device: a text that still gives no
        // runtime shader can run nowhere.
        if (!shader.GetRuntimeShader() || !shader.IsSupported()) {
            std::vector<int> unused;
            ThrowFirstError(entry, ParseOnce(shader, unused));
            throw BuildError(entry.textFile, entry.firstLine,
                             "shader \"" + std::string(shader.GetDeclaredName().c_str()) +
                                 "\": no subshader of it can run on any device");
        }
        mapper.AddShader(&shader, shader.GetDeclaredName());
        withText.push_back(&entry);
    }

    for (const ShaderToBuild* entry : withText) {
        Shader& shader = *entry->shader;
        shader.SetBaked(false);
        shader.GetDependencies().clear();
        std::vector<int> dependencies;
        const ParseResult result = ParseOnce(shader, dependencies);
        ThrowFirstError(*entry, result);
        checkLog(*entry);
        for (int instanceID : dependencies) shader.GetDependencies().push_back(PPtr<Shader>(instanceID));
    }
}
