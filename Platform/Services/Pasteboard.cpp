#include "Platform/Services/Pasteboard.h"

namespace services {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

}  // namespace services
