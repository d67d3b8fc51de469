#include "Runtime/GfxDevice/GfxDeviceTypes.h"

int GetPrimitiveCount(int count, int topology) {
    switch (topology) {
        case kPrimitiveTriangles: return count / 3;
        case kPrimitiveTriangleStrip: return count > 2 ? count - 2 : 0;
        case kPrimitiveQuads: return count / 4 * 2;
        case kPrimitiveLines: return count / 2;
        case kPrimitiveLineStrip: return count > 1 ? count - 1 : 0;
        case kPrimitivePoints: return count;
        default: return 0;
    }
}
