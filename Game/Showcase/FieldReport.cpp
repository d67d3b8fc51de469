#include "Game/Showcase/FieldReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"

namespace Showcase {

namespace {

std::string FieldNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::string Text(const sr::Ref<System::String>& value) { return value ? "\"" + sr::ToUtf8(value.get()) + "\"" : "null"; }

}  // namespace

std::string FieldReport::Describe() {
    std::string out = "FieldReport speed=" + FieldNumber(speed) + " count=" + std::to_string(count) +
                      " enabledAtStart=" + (enabledAtStart ? "true" : "false") + " label=" + Text(label) +
                      " offset=(" + FieldNumber(offset.x) + ", " + FieldNumber(offset.y) + ", " + FieldNumber(offset.z) + ")";
    out += " target=";
    if (target == nullptr) out += "null";
    else out += sr::ToUtf8(target->get_name().get());
    out += " weights=[";
    if (weights)
        for (int32_t i = 0; i < weights->Length(); ++i) out += (i ? ", " : "") + FieldNumber((*weights)[i]);
    out += "] tags=[";
    if (tags)
        for (int32_t i = 0; i < tags->Length(); ++i) out += (i ? ", " : "") + Text((*tags)[i]);
    out += "] tuning=";
    if (tuning) out += "(" + FieldNumber(tuning->gain) + ", " + Text(tuning->note) + ")";
    else out += "null";
    if (peer != nullptr) out += " peer=" + sr::ToUtf8(peer->get_name().get());
    return out;
}

void FieldReport::Start() { OrvanEngine::Debug::Log(sr::Str(Describe())); }

}  // namespace Showcase
