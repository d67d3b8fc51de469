#pragma once
#include <cstdint>
#include <cstring>

class Object;

// Parameter kinds of engine messages. Any other value is an engine object of
// that class ID or a derived class.
enum MessageParameterKind : int {
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001,
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003,
    kMessageParameterCollision = 100004,
    kMessageParameterVelocity = 100005,       // pointer to three floats, native receivers only
    kMessageParameterRootMotion = 100006,     // native receivers only
    kMessageParameterCollision2D = 100007,
};

// A named engine message, one static object per message. It appends itself
// to the process-wide identifier list when constructed; the registry gives
// it its index.
class MessageIdentifier {
public:
    enum Options : int {
        kSendToScripts = 0x1,          // also delivered through a class's generic handler
        kLeftOutOfRegistry = 0x2,      // no index: never delivered
        kNotSentToDisabledScripts = 0x4,  // not delivered to a disabled script component
    };

    MessageIdentifier(const char* name, int options, int parameterClass, const char* scriptParameterType = nullptr);
    // An identifier outside the process-wide list (a registry of its own).
    struct Unlisted {};
    MessageIdentifier(const char* name, int options, int parameterClass, const char* scriptParameterType, Unlisted);
    // Only the registry copies identifiers (into its message table).
    MessageIdentifier(const MessageIdentifier&) = default;
    MessageIdentifier& operator=(const MessageIdentifier&) = default;

    const char* name;
    // The script-side type of an integer parameter that is an enumeration or
    // handle of the script API; null for most messages.
    const char* scriptParameterType;
    int messageIndex;  // in the registry; -1 until assigned, and for messages left out
    int parameterClass;
    int options;

    bool HasOption(int option) const { return (options & option) != 0; }
    // The next identifier of the list (construction order).
    MessageIdentifier* GetNextInList() const { return m_Next; }

private:
    MessageIdentifier* m_Next = nullptr;
};

// What a sender passes along; all zero when the message has no parameter.
struct MessageData {
    int type = 0;  // the parameter kind
    union {
        int64_t raw;
        int intValue;
        float floatValue;
        void* pointer;
        Object* object;
    } data{};
    void* scriptArgument = nullptr;  // the script object for kind 100003

    static MessageData Int(int value, int kind = kMessageParameterInt) {
        MessageData d;
        d.type = kind;
        d.data.intValue = value;
        return d;
    }
    static MessageData Bool(bool value) { return Int(value ? 1 : 0, kMessageParameterBool); }
    static MessageData Float(float value) {
        MessageData d;
        d.type = kMessageParameterFloat;
        d.data.floatValue = value;
        return d;
    }
    static MessageData ObjectParameter(Object* value, int kind) {
        MessageData d;
        d.type = kind;
        d.data.object = value;
        return d;
    }
    static MessageData Pointer(void* value, int kind) {
        MessageData d;
        d.type = kind;
        d.data.pointer = value;
        return d;
    }
    static MessageData ScriptObject(void* scriptObject) {
        MessageData d;
        d.type = kMessageParameterScriptObject;
        d.scriptArgument = scriptObject;
        return d;
    }
};

// The first identifier of the list (construction order), null when empty.
MessageIdentifier* GetMessageIdentifierList();
// Engine shut-down: the list is forgotten; the identifiers themselves are static.
void DestroyMessageIdentifierList();
