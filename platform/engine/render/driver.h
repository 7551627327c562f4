// What the graphics driver says of itself. The texts are empty until something has been drawn.
#pragma once

#include <string>

namespace platform {

struct GraphicsDriver {
    static inline std::string name, vendor, version;

    // OpenGL ES tells none of these.
    static constexpr int kDeviceId = 0, kVendorId = 0, kMemoryMegabytes = 0;
};

}  // namespace platform
