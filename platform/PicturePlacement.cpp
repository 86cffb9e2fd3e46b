// Where a picture lies in a client area: the same on every backend.
#include "platform/Int32.h"
#include "platform/Surface.h"

namespace platform {

PictureRect PlacePicture(const PicturePlacement& placement, std::int32_t clientWidth,
                         std::int32_t clientHeight) {
    PictureRect r;
    r.left = placement.x;
    r.top = placement.y;
    if (placement.stretch) {
        r.right = Saturate32(static_cast<std::int64_t>(clientWidth) - placement.rightMargin);
        r.bottom = Saturate32(static_cast<std::int64_t>(clientHeight) - placement.bottomMargin);
    } else {
        r.right = Saturate32(static_cast<std::int64_t>(placement.x) + placement.width);
        r.bottom = Saturate32(static_cast<std::int64_t>(placement.y) + placement.height);
    }
    return r;
}

}  // namespace platform
