#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Shaders/Tintwork/Parser/ParserShader.h"

class ShaderErrors;
class StackAllocator;

namespace Tintwork {

// The process-wide state of one parse of a Tintwork text: the scanner's
// buffer, line and context, the error list, the token-text allocator, the
// grammar's state stack, program slots and sub-program skip flag, the root
// being built and the renderer type. Exactly one session exists while a text
// is parsed; it is opened on the main thread only, and opening a second one
// while the first is live is refused (IsOpen false), so a parse never
// overwrites another's state. Closing it destroys whatever the parse left:
// states still stacked, programs still in the slots, the scanner buffer.
class ParseSession {
public:
    ParseSession(int rendererType, ShaderErrors* errors);
    ~ParseSession();
    ParseSession(const ParseSession&) = delete;
    ParseSession& operator=(const ParseSession&) = delete;

    bool IsOpen() const { return m_Open; }
    // The open session, or null.
    static ParseSession* Current();

    int GetRendererType() const { return m_RendererType; }
    ShaderErrors* GetErrors() const { return m_Errors; }

    // Token texts: NUL-terminated copies in the parse's scratch allocator.
    char* CopyTokenText(const char* text, size_t length);
    void ReleaseTokenText(char* text);

    // The state stack; its bottom entry carries the defaults.
    ParserState& TopState() { return *m_States.back(); }
    // Pushes a copy of the top state.
    void PushState();
    void PopState();
    size_t StateDepth() const { return m_States.size(); }

    // Program slots 0-5 of the pass being parsed.
    std::unique_ptr<ParserProgram>& ProgramSlot(int kind) { return m_Programs[kind]; }
    void ClearProgramSlots();

    bool skipSubProgram = false;
    ParserShader* root = nullptr;

    // Scanner state (TintworkScanner.l).
    void* scanner = nullptr;   // the scanner's own state
    char* buffer = nullptr;    // the text followed by two NUL bytes
    int line = 1;
    bool scannerFinished = false;
    int resumeContext = 0;     // the context a comment or directive returns to
    int commentDepth = 0;
    int64_t lineDirectiveValue = 0;
    int lineDirectiveDigits = 0;
    int directiveLine = 0;
    bool directiveIsWarning = false;

private:
    bool m_Open = false;
    int m_RendererType;
    ShaderErrors* m_Errors;
    std::unique_ptr<StackAllocator> m_Strings;
    std::vector<std::unique_ptr<ParserState>> m_States;
    std::unique_ptr<ParserProgram> m_Programs[kParserProgramSlotCount];
};

// The grammar's state stack of the open session: PushParserState pushes a
// copy of the top state, PopParserState destroys the top (never the root).
void PushParserState();
void PopParserState();

// The name of the shader being parsed (the grammar sets it from the Shader
// line); later messages of the shader system read it.
std::string& CurrentShaderName();

// "Parse error: <message>" into the session's error list at the current line.
void ReportParseError(const char* message);

// Parses a Tintwork text: the tree, or null after a syntax error (or when
// called off the main thread or during another parse, which is reported into
// errors). Messages stay in errors either way.
std::unique_ptr<ParserShader> ParseShaderText(const char* text, size_t length, int rendererType, ShaderErrors& errors);

// The grammar (TintworkGrammar.y): 0 accepted, 1 syntax error, 2 parse stack
// exhausted.
int ParseTokens();

}  // namespace Tintwork
