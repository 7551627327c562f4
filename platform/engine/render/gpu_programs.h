// The shader programs: one source, compiled once for each set of features in use.
#pragma once

#include <cstdint>

namespace platform::gpu {

enum Feature : unsigned {
    kTextured = 1 << 0,
    kLit = 1 << 1,
    kGlossy = 1 << 2,
    kGray = 1 << 3,
    kLinearFog = 1 << 4,
    kExponentialFog = 1 << 5,
    kFeatureSets = 1 << 6,
};

enum Attribute : unsigned { kPosition, kUv, kColor, kNormal };

// A linked program and where its uniforms are; one that it lacks is at -1, where writes are ignored.
struct Program {
    uint32_t name = 0;
    int modelToClip, model, normalMatrix, uvTransform, tint;
    int towardsLight, lightColor, ambient, eye, gloss;
    int depthPlane, fogColor, fogShape;
};

// Throws with the driver's message when it refuses the source.
Program BuildProgram(unsigned features);

}  // namespace platform::gpu
