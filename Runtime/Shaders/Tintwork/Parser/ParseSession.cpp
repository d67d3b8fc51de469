#include "Runtime/Shaders/Tintwork/Parser/ParseSession.h"

#include <cstring>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/Tintwork/Parser/Scanner.h"

namespace Tintwork {
namespace {

ParseSession* s_Current = nullptr;

constexpr size_t kTokenTextCapacity = 0x8000;

}  // namespace

ParseSession::ParseSession(int rendererType, ShaderErrors* errors) : m_RendererType(rendererType), m_Errors(errors) {
    if (s_Current || !Thread::IsMainThread()) return;
    s_Current = this;
    m_Open = true;
    m_Strings = std::make_unique<StackAllocator>(kTokenTextCapacity, "ALLOC_TEMP_STRINGS");
    m_States.push_back(std::make_unique<ParserState>());
}

ParseSession::~ParseSession() {
    if (!m_Open) return;
    ScannerEnd();
    ClearProgramSlots();
    m_States.clear();
    m_Strings.reset();
    s_Current = nullptr;
}

ParseSession* ParseSession::Current() { return s_Current; }

char* ParseSession::CopyTokenText(const char* text, size_t length) {
    char* copy = static_cast<char*>(m_Strings->Allocate(length + 1, 1));
    if (!copy) return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

void ParseSession::ReleaseTokenText(char* text) {
    if (text) m_Strings->Deallocate(text);
}

void ParseSession::PushState() { m_States.push_back(std::make_unique<ParserState>(TopState())); }

void ParseSession::PopState() {
    if (m_States.size() > 1) m_States.pop_back();
}

void ParseSession::ClearProgramSlots() {
    for (auto& slot : m_Programs) slot.reset();
}

void PushParserState() {
    if (ParseSession* session = ParseSession::Current()) session->PushState();
}

void PopParserState() {
    if (ParseSession* session = ParseSession::Current()) session->PopState();
}

std::string& CurrentShaderName() {
    static std::string* name = new std::string();
    return *name;
}

void ReportParseError(const char* message) {
    ParseSession* session = ParseSession::Current();
    if (!session || !session->GetErrors()) return;
    session->GetErrors()->AddError(Format("Parse error: %s", message).c_str(), session->line, false, false);
}

std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int rendererType, ShaderErrors& errors) {
    ParseSession session(rendererType, &errors);
    if (!session.IsOpen()) {
        errors.AddError(Thread::IsMainThread() ? "Shader parse refused: another parse is running"
                                               : "Shader parse refused: not on the main thread",
                        -1, false, false);
        return nullptr;
    }
    if (length > 2 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    std::string& shaderName = CurrentShaderName();
    shaderName.clear();
    shaderName.reserve(99);

    auto root = std::make_unique<ParserShader>();
    session.root = root.get();
    ScannerBegin(text, length);
    const int result = ParseTokens();
    ScannerEnd();
    session.root = nullptr;
    shaderName.shrink_to_fit();
    if (result != 0) return nullptr;
    return root;
}

}  // namespace Tintwork
