/*
 * Builds the shader program for one combination of features. Both stages come from a single pair
 * of sources, in which #if blocks are switched by the defines that Preamble puts in front.
 * BuildProgram compiles and links them, then looks up the uniforms that the draw code sets.
 * Colours are multiplied by alpha in the vertex stage and stay so to the end.
 */
#include "engine/render/gpu_programs.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace platform::gpu {
namespace {

// Whatever can be worked out per vertex is: a software driver pays for every instruction of every pixel.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
uniform mat4 modelToClip, model;
uniform mat3 normalMatrix;
uniform vec4 uvTransform, tint, depthPlane, eye;
uniform vec3 towardsLight, lightColor, ambient, fogShape;
uniform float gloss;
out vec4 shade;
#if TEXTURED
out vec2 texel;
#endif
#if GLOSSY
out vec4 facing;
out vec3 towardsEye;
#endif
#if LINEAR_FOG || EXPONENTIAL_FOG
out float haze;
#endif

void main() {
    gl_Position = modelToClip * vec4(position, 1.0);
    vec3 world = (model * vec4(position, 1.0)).xyz;
    shade = color * tint;
#if TEXTURED
    texel = uv * uvTransform.xy + uvTransform.zw;
#endif
#if LIT
    vec3 n = normalize(normalMatrix * normal);
    shade = vec4(shade.rgb * (ambient * (0.85 + 0.15 * n.y) + lightColor * max(dot(n, towardsLight), 0.0)), 1.0);
#else
    shade.rgb *= shade.a;
#endif
#if GLOSSY
    facing = vec4(n, gloss * color.a);
    towardsEye = eye.xyz - world * eye.w;
#endif
#if LINEAR_FOG || EXPONENTIAL_FOG
    haze = (dot(depthPlane, vec4(world, 1.0)) - fogShape.x) * fogShape.y;
#endif
}
)";

// A lit surface has its alpha set to 1 in the vertex stage, so the vertex colour's alpha serves as
// a mask for gloss, carried in facing.w. Fog comes last, after gray, and keeps its own colour.
// That colour is multiplied by c.a to match the premultiplied pixel; otherwise transparent parts
// would show as fog. Linear haze is the share of fog, whereas the exponential form computes the
// share of the surface that remains.
constexpr const char* kFragmentSource = R"(
uniform sampler2D image;
uniform vec3 towardsLight, lightColor, fogColor, fogShape;
in vec4 shade;
#if TEXTURED
in vec2 texel;
#endif
#if GLOSSY
in vec4 facing;
in vec3 towardsEye;
#endif
#if LINEAR_FOG || EXPONENTIAL_FOG
in float haze;
#endif
out vec4 pixel;

void main() {
    vec4 c = shade;
#if TEXTURED
    c *= texture(image, texel);
#endif
#if GLOSSY
    vec3 n = normalize(facing.xyz), e = normalize(towardsEye);
    float highlight = pow(max(dot(n, normalize(e + towardsLight)), 0.0), 40.0);
    float rim = 1.0 - abs(dot(n, e));
    c.rgb += facing.w * (lightColor * highlight + vec3(0.28, 0.32, 0.38) * rim * rim * rim);
#endif
#if GRAY
    c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
#if LINEAR_FOG
    c.rgb = mix(c.rgb, fogColor * c.a, clamp(haze, 0.0, 1.0));
#elif EXPONENTIAL_FOG
    c.rgb = mix(fogColor * c.a, c.rgb, exp(-pow(max(haze, 0.0), fogShape.z)));
#endif
    pixel = c;
}
)";

// Every switch is defined, as 0 or 1, because GLSL ES does not accept an undefined name in #if.
// For kTextured alone, TEXTURED is 1 and the other five are 0.
std::string Preamble(unsigned features) {
    constexpr std::pair<Feature, const char*> kSwitches[] = {
        {kTextured, "TEXTURED"},    {kLit, "LIT"},
        {kGlossy, "GLOSSY"},        {kGray, "GRAY"},
        {kLinearFog, "LINEAR_FOG"}, {kExponentialFog, "EXPONENTIAL_FOG"}};
    // The version must be the very first line of a shader, so this text has to precede the source.
    // Fragment shaders have no default precision for floats and need the second line.
    std::string text = "#version 300 es\nprecision highp float;\n";
    for (const auto& [feature, name] : kSwitches) {
        text += std::string("#define ") + name + (features & feature ? " 1\n" : " 0\n");
    }
    return text;
}

// Does not ask whether compiling succeeded: a stage that failed makes linking fail, and
// BuildProgram checks that.
void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // it lives on while attached
}

}  // namespace

// Needs a current context. Throws with the driver's message when linking fails, so a returned
// program is always linked.
Program BuildProgram(unsigned features) {
    const GLuint name = glCreateProgram();
    AttachStage(name, GL_VERTEX_SHADER, Preamble(features) + kVertexSource);
    AttachStage(name, GL_FRAGMENT_SHADER, Preamble(features) + kFragmentSource);
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        // A longer message is cut to fit, with its closing zero.
        char reason[512] = "";
        glGetProgramInfoLog(name, sizeof reason, nullptr, reason);
        throw std::runtime_error(std::string("the graphics driver refused a shader: ") + reason);
    }

    // A uniform that this combination does not use yields -1, which the glUniform calls silently
    // ignore. Callers may therefore set tint or model without asking which features are on.
    const auto at = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };
    return {.name = name,
            .modelToClip = at("modelToClip"),
            .model = at("model"),
            .normalMatrix = at("normalMatrix"),
            .uvTransform = at("uvTransform"),
            .tint = at("tint"),
            .towardsLight = at("towardsLight"),
            .lightColor = at("lightColor"),
            .ambient = at("ambient"),
            .eye = at("eye"),
            .gloss = at("gloss"),
            .depthPlane = at("depthPlane"),
            .fogColor = at("fogColor"),
            .fogShape = at("fogShape")};
}

}  // namespace platform::gpu
