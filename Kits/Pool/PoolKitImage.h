#pragma once

namespace sr {
class Image;
}

namespace PoolKit {

// The image "PoolKit" ("PoolKit.dll") with every class of the kit.
sr::Image* RegisterImage_PoolKit();

}  // namespace PoolKit
