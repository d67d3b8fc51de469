#pragma once

// The internal calls of OrvanEngine.Font (material, characters, names, glyph
// requests and records) and OrvanEngine.TextMesh::set_text. A null or
// destroyed font or text mesh raises the null-reference exception.
void RegisterFontInternalCalls();
