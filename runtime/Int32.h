// The program's 32-bit arithmetic for the layers above the runtime: the wrap and the
// saturation that the platform layer holds, under the runtime's name.
#pragma once

#include "platform/Int32.h"

namespace runtime {

using platform::Saturate32;
using platform::Wrap32;

}  // namespace runtime
