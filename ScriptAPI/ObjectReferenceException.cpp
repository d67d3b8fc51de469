#include "ScriptAPI/ObjectReferenceException.h"

#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

void ObjectReferenceException::Construct() {
    System::Exception::Construct();
    message = sr::Str(Texts::kDefaultEngineExceptionMessage);
}

}  // namespace OrvanEngine
