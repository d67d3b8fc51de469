#pragma once
#include <cstddef>

// The token value of the grammar (TintworkGrammar.y): a number, an integer or
// a token text.
union TWSTYPE;

// The Tintwork scanner over the open ParseSession. Token kinds are the
// grammar's (TOK_* in the generated TintworkGrammar.hpp), single characters
// their own code, 0 the end of input.
namespace Tintwork {

// Copies the text (plus two NUL bytes) into the session, line 1, general
// context. A copy that cannot be made reports "Parse error: out of memory"
// and the scan yields only the end of input.
void ScannerBegin(const char* text, size_t length);
// 0 at the end of the text and after a message that ended the input.
int ScannerNextToken(TWSTYPE* value);
void ScannerEnd();

}  // namespace Tintwork
