#include "Runtime/Core/Objects/MessageIdentifier.h"

namespace {

// Plain pointers, zero before any constructor runs: identifiers are static
// objects of many units, constructed in whatever order the units start.
MessageIdentifier* s_ListHead = nullptr;
MessageIdentifier* s_ListTail = nullptr;

}  // namespace

MessageIdentifier::MessageIdentifier(const char* inName, int inOptions, int inParameterClass,
                                     const char* inScriptParameterType)
    : name(inName),
      scriptParameterType(inScriptParameterType),
      messageIndex(-1),
      parameterClass(inParameterClass),
      options(inOptions) {
    if (s_ListTail)
        s_ListTail->m_Next = this;
    else
        s_ListHead = this;
    s_ListTail = this;
}

MessageIdentifier::MessageIdentifier(const char* inName, int inOptions, int inParameterClass,
                                     const char* inScriptParameterType, Unlisted)
    : name(inName),
      scriptParameterType(inScriptParameterType),
      messageIndex(-1),
      parameterClass(inParameterClass),
      options(inOptions) {}

MessageIdentifier* GetMessageIdentifierList() { return s_ListHead; }

void DestroyMessageIdentifierList() {
    s_ListHead = nullptr;
    s_ListTail = nullptr;
}
