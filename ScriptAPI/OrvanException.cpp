#include "ScriptAPI/OrvanException.h"

#include "ScriptAPI/ScriptAPITexts.h"

namespace OrvanEngine {

void OrvanException::Construct() {
    System::Exception::Construct();
    message = sr::Str(Texts::kDefaultEngineExceptionMessage);
}

}  // namespace OrvanEngine
