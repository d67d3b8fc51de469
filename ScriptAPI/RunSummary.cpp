#include "ScriptAPI/RunSummary.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/InternalCallCell.h"

namespace OrvanEngine {

namespace {
using System::String;
constinit InternalCallCell<void(String*, String*)> s_SetText{"OrvanEngine.RunSummary::SetText(System.String,System.String)"};
constinit InternalCallCell<void(String*, double)> s_SetNumber{"OrvanEngine.RunSummary::SetNumber(System.String,System.Double)"};
constinit InternalCallCell<void(String*, double)> s_Add{"OrvanEngine.RunSummary::Add(System.String,System.Double)"};
constinit InternalCallCell<void(String*, String*)> s_AppendText{
    "OrvanEngine.RunSummary::AppendText(System.String,System.String)"};
constinit InternalCallCell<void(String*, double)> s_AppendNumber{
    "OrvanEngine.RunSummary::AppendNumber(System.String,System.Double)"};
constinit InternalCallCell<bool()> s_IsRecording{"OrvanEngine.RunSummary::get_isRecording()"};
constinit InternalCallCell<void(String*)> s_Stop{"OrvanEngine.RunSummary::Stop(System.String)"};

String* Checked(const RunSummary::Key& key) {
    if (!key) throw sr::Error<System::ArgumentNullException>("Value cannot be null.\nParameter name: key");
    return key.get();
}
}  // namespace

void RunSummary::Set(const Key& key, const sr::Ref<String>& value) { s_SetText(Checked(key), value.get()); }
void RunSummary::Set(const Key& key, double value) { s_SetNumber(Checked(key), value); }
void RunSummary::Add(const Key& key, double number) { s_Add(Checked(key), number); }
void RunSummary::Append(const Key& key, const sr::Ref<String>& value) { s_AppendText(Checked(key), value.get()); }
void RunSummary::Append(const Key& key, double value) { s_AppendNumber(Checked(key), value); }
bool RunSummary::get_isRecording() { return s_IsRecording(); }
void RunSummary::Stop(const sr::Ref<String>& reason) { s_Stop(reason.get()); }

}  // namespace OrvanEngine
