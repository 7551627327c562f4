/*
 * Turns meshes and quads into OpenGL ES draw calls, with the state of the driver kept in one
 * global `device`. A frame runs from BeginFrame through SetView and Draw to EndFrame, which leaves
 * the finished image in the plain target for ReadPixels or CopyToWindow. Draw binds the geometry
 * and fills its buffers if they are stale; DrawBound then picks the shader, sets the state and
 * issues the call. Names of driver objects are stored in Copy together with the number of their
 * context, so that a new context, begun with Attach, makes them afresh.
 */
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/mesh_data.h"
#include "engine/render/driver.h"
#include "engine/render/gpu_programs.h"
#include "engine/render/texture.h"

namespace platform::gpu {
namespace {

// OpenGL ES 3.0 promises at least this many samples for the formats used here.
constexpr int kSmoothSamples = 4;

// An image to draw into.
struct Target {
    GLuint frame = 0;
    std::array<GLuint, 2> storage{};  // colour, depth
    int width = 0;
    int height = 0;

    // Leaves the target bound for drawing, with storage of the given size. Only the size is
    // compared, not `samples`, so a target must be given the same sample count at every call.
    void Bind(int newWidth, int newHeight, int samples) {
        if (!frame) {
            glGenFramebuffers(1, &frame);
            glGenRenderbuffers(2, storage.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, frame);
        if (newWidth == width && newHeight == height) return;
        width = newWidth;
        height = newHeight;
        Allocate(storage[0], GL_COLOR_ATTACHMENT0, GL_RGBA8, samples);
        Allocate(storage[1], GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples);
    }

    // Works on whichever framebuffer is bound to GL_FRAMEBUFFER. Zero samples give ordinary
    // storage.
    void Allocate(GLuint buffer, GLenum attachment, GLenum format, int samples) const {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    }

    // The rectangles are equal in size, so nothing is scaled, and samples are merged when the
    // source has several. A blit obeys the scissor test, which must be off by now. Reading and
    // drawing stay bound to different framebuffers afterwards.
    void CopyTo(GLuint destination, int x, int y) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
        glBlitFramebuffer(0, 0, width, height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
};

// Assigning a fresh Device forgets all of this at once, which is how Attach and Detach start over.
struct Device {
    uint32_t context = 0;  // zero while there is none
    bool software = false;
    std::array<Program, kFeatureSets> programs{};
    GLuint quadIndices = 0;
    size_t quadCapacity = 0;
    Target plain;
    Target multisampled;

    bool copiedToWindow = false;
    int drawsQueued = 0;  // since the driver was last handed its queue
    bool smooth = false;
    // Set by BeginFrame and ClearDepth, and taken back by the first draw in the scene that
    // follows.
    bool depthClearDue = false;
    View view;
    int drawCalls = 0;
    std::vector<Copy*> restorable;  // the copies of such textures that hold one
};

Device device;

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

// Forgets names that died with an earlier context.
void Adopt(Copy& copy) {
    // The old names are dropped, not deleted: in the new context the same numbers may belong to
    // other objects.
    if (copy.context == device.context) return;
    copy.context = device.context;
    copy.texture = copy.layout = copy.vertices = copy.indices = 0;
    copy.current = false;
}

// Tells whether the texture came with all its mipmaps.
bool CreateTexture(const Texture& texture, Copy& copy) {
    glGenTextures(1, &copy.texture);
    // Listed only here, as a texture is made, and taken off whenever that texture is deleted, so a
    // copy is never listed twice.
    if (copy.restorable) device.restorable.push_back(&copy);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    const GLint wrap = texture.Options().repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.Options().mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    copy.blendsMipmaps = false;

    bool complete = false;
    texture.WithPixels([&](std::span<const Image> levels) {
        // One channel means coverage. The swizzle below makes all four channels read red, so a
        // byte of 128 yields about 0.5 in each: white at half opacity, already multiplied by its
        // alpha as the blending expects.
        const bool coverage = levels[0].channels == 1;
        for (size_t level = 0; level < levels.size(); ++level) {
            const Image& image = levels[level];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), coverage ? GL_R8 : GL_RGBA8, image.width,
                         image.height, 0, coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        }
        // A full chain ends at 1 by 1; an image 256 pixels wide and high needs nine levels for it.
        // Anything shorter makes Bind generate the rest, since a texture lacking levels cannot be
        // sampled with a mipmap filter.
        complete = levels.back().width == 1 && levels.back().height == 1;
        if (!coverage) return;
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    });
    return complete;
}

// Replaces rows from `first` up to but not including `end`, in the largest level of the bound
// texture only.
void UploadRows(const Texture& texture, Texture::Rows rows) {
    texture.WithPixels([rows](std::span<const Image> levels) {
        const Image& image = levels[0];
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, image.width, rows.end - rows.first,
                        image.channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image.At(0, rows.first));
    });
}

// Leaves the texture bound and up to date, whether it has to be made, patched or merely selected.
void Bind(const Texture& texture) {
    Copy& copy = texture.GpuCopy();
    Adopt(copy);
    const Texture::Rows changed = texture.TakeChangedRows();
    bool hasMipmaps = false;
    if (!copy.texture) {
        hasMipmaps = CreateTexture(texture, copy);
    } else {
        glBindTexture(GL_TEXTURE_2D, copy.texture);
        if (changed.first < changed.end) UploadRows(texture, changed);
    }
    if (texture.Options().mipmaps) {
        // Skipped when the texture has just come with its whole chain, which generating would
        // overwrite.
        if (!copy.current && !hasMipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        // The filter belongs to the texture, so it is changed only when smoothness differs from
        // what this texture was last set to. CreateTexture starts it unblended to match the flag.
        if (std::exchange(copy.blendsMipmaps, device.smooth) != device.smooth) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                            device.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        }
    }
    copy.current = true;
}

// Binds the geometry, and tells whether its buffers must be filled.
bool BindGeometry(Copy& copy) {
    // The copy is marked current before anything is uploaded, so a caller that gets true must fill
    // the buffers at once. The vertex buffer is bound only in that case: the vertex array
    // remembers which buffer its attributes read.
    Adopt(copy);
    if (!copy.layout) {
        glGenVertexArrays(1, &copy.layout);
        glGenBuffers(1, &copy.vertices);
    }
    glBindVertexArray(copy.layout);
    if (std::exchange(copy.current, true)) return false;
    glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    return true;
}

// Bytes are normalised, so that a colour byte of 255 arrives in the shader as 1.0, while floats
// pass unchanged. The attribute is tied to the buffer now bound to GL_ARRAY_BUFFER, and `offset`
// counts bytes within it.
void PointAt(Attribute attribute, int size, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

// Serves any vertex type with these three members. Normals are left to UploadMesh, as quads have
// none.
template <class Vertex>
void UploadVertices(std::span<const Vertex> vertices, GLenum usage) {
    glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), usage);
    PointAt(kPosition, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    PointAt(kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    PointAt(kColor, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
}

// Weaves the separate arrays of the mesh into one buffer. Normals, uvs and colours may each be
// empty, and the defaults below then stand; otherwise they must be at least as long as
// `positions`.
void UploadMesh(const MeshData& mesh, Copy& copy) {
    struct Vertex {
        Vec3 position{0};
        Vec3 normal{0, 1, 0};
        Vec2 uv{0};
        std::array<uint8_t, 4> color{255, 255, 255, 255};
    };
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        if (!mesh.normals.empty()) vertices[i].normal = mesh.normals[i];
        if (!mesh.uvs.empty()) vertices[i].uv = mesh.uvs[i];
        if (!mesh.colors.empty()) vertices[i].color = mesh.colors[i];
    }
    UploadVertices<Vertex>(vertices, GL_STATIC_DRAW);
    PointAt(kNormal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));

    if (!copy.indices) glGenBuffers(1, &copy.indices);
    // The vertex array records this binding too, so later draws of an unchanged mesh need only
    // bind the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.triangles.size() * sizeof(uint32_t), mesh.triangles.data(),
                 GL_STATIC_DRAW);
}

// All quads share one index buffer, which only grows.
void BindQuadIndices(size_t quads) {
    // The binding goes into the current vertex array, so BindGeometry must have run first.
    // Refilling the buffer keeps its name, and arrays that recorded it earlier stay valid.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device.quadIndices);
    if (quads <= device.quadCapacity) return;
    // Doubling spares a refill for each slightly larger batch: 10 quads make room for 1024, and
    // 1500 make room for 3000.
    device.quadCapacity = std::max<size_t>(2 * quads, 1024);
    std::vector<uint32_t> indices;
    // Two triangles a quad, sharing a diagonal: the second quad gets 4, 5, 6 and 6, 7, 4.
    for (uint32_t first = 0; first < 4 * device.quadCapacity; first += 4) {
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data(), GL_STATIC_DRAW);
}

// The result is also the index into `device.programs`. Gloss counts only on a lit surface, and fog
// only in the scene.
unsigned FeaturesOf(const Surface& surface) {
    unsigned features = 0;
    if (surface.texture) features |= kTextured;
    if (surface.lit) features |= surface.gloss > 0 ? kLit | kGlossy : kLit;
    if (surface.gray) features |= kGray;
    if (const FogSettings& fog = device.view.fog; surface.inScene && fog.enabled) {
        features |= fog.mode == FogMode::Linear ? kLinearFog : kExponentialFog;
    }
    return features;
}

void SetLightUniforms(const Program& program, const Surface& surface, const Mat4& model) {
    const View& view = device.view;
    // The cofactors turn normals as the inverse transpose does, and stay finite for a flattened model.
    const Vec3 x(model[0]), y(model[1]), z(model[2]);
    // Scaling x by 2 gives columns (1,0,0), (0,2,0) and (0,0,2), in the same proportion as the
    // inverse transpose's 0.5, 1 and 1. The shader normalises, so only proportion and sign matter.
    glm::mat3 normals(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y));
    const float size = glm::length(normals[0]) + glm::length(normals[1]) + glm::length(normals[2]);
    // Dividing by the size keeps the numbers moderate. For a mirrored model the cofactors point
    // the wrong way, and the sign of the determinant, which is this dot product, turns them back.
    // A model flattened to a line has size zero and is not divided.
    if (size > 0) normals /= std::copysign(size, glm::dot(x, normals[0]));
    // The shader computes eye.xyz - world * eye.w. With w of 1 that leads from the point to the
    // eye; with w of 0 it is the same direction everywhere, as parallel projection needs.
    const Vec4 eye = view.perspective ? Vec4(view.eye, 1) : Vec4(-view.forward, 0);

    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform3fv(program.towardsLight, 1, glm::value_ptr(view.towardsLight));
    // Glow trades light for full ambient: at 1 the directional light is gone and ambient is white.
    glUniform3fv(program.lightColor, 1, glm::value_ptr(view.lightColor * (1 - surface.glow)));
    glUniform3fv(program.ambient, 1, glm::value_ptr(Lerp(view.ambient, Vec3(1), surface.glow)));
    glUniform4fv(program.eye, 1, glm::value_ptr(eye));
    glUniform1f(program.gloss, surface.gloss);
}

void SetFogUniforms(const Program& program, const Surface& surface) {
    const View& view = device.view;
    const FogSettings& fog = view.fog;
    // Added light fades to nothing with distance, not to the colour of the fog.
    const Color color = surface.blend == Blend::Additive ? kClear : fog.color;
    glUniform3f(program.fogColor, color.r, color.g, color.b);
    // Its dot product with (world, 1) is the distance from the eye along the view direction, not
    // the straight-line distance.
    glUniform4f(program.depthPlane, view.forward.x, view.forward.y, view.forward.z, -glm::dot(view.forward, view.eye));
    // The shader takes (depth - x) * y. A linear fog from 50 to 250 sends 50 and 0.005, so depth
    // 150 gives 0.5, half fog. The lower bound avoids dividing by zero when start and end
    // coincide. Otherwise density 0.01 at depth 100 gives 1, which leaves exp(-1), about 37
    // percent, of the colour; z is the exponent.
    if (fog.mode == FogMode::Linear) {
        glUniform3f(program.fogShape, fog.startDistance, 1 / std::max(fog.endDistance - fog.startDistance, 1e-4f), 1);
    } else {
        glUniform3f(program.fogShape, 0, fog.density, fog.mode == FogMode::Exponential ? 1 : 2);
    }
}

void UseProgram(const Surface& surface, const Mat4& model) {
    const unsigned features = FeaturesOf(surface);
    Program& program = device.programs[features];
    // Built at the first surface that needs this combination, and kept until the context changes.
    if (!program.name) program = BuildProgram(features);
    glUseProgram(program.name);

    glUniformMatrix4fv(program.modelToClip, 1, GL_FALSE, glm::value_ptr(device.view.worldToClip * model));
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniform4f(program.tint, surface.color.r, surface.color.g, surface.color.b, surface.color.a);
    if (features & kTextured) {
        // The sampler uniform is never set and so reads unit 0, the unit that stays active here.
        Bind(*surface.texture);
        // Images are stored top row first, so v is turned over.
        glUniform4f(program.uvTransform, surface.textureScale.x, -surface.textureScale.y, surface.textureOffset.x,
                    1 - surface.textureOffset.y);
    }
    if (features & kLit) SetLightUniforms(program, surface, model);
    if (features & (kLinearFog | kExponentialFog)) SetFogUniforms(program, surface);
}

void SetScissor(const Rect& clip) {
    const Target& target = device.smooth ? device.multisampled : device.plain;
    // Projects a world point on the plane z = 0 to whole pixels, clamped to the target. A point a
    // quarter of the way across a target 800 wide gives 200.
    const auto pixel = [&](Vec2 world) {
        const Vec4 point = device.view.worldToClip * Vec4(world, 0, 1);
        const Vec2 share = glm::clamp(Vec2(point) / point.w * 0.5f + 0.5f, 0.0f, 1.0f);
        return glm::ivec2(glm::round(share * Vec2(target.width, target.height)));
    };
    const glm::ivec2 corner = pixel(clip.min);
    // glScissor rejects negative sizes; a clip turned inside out becomes empty and shows nothing.
    const glm::ivec2 size = glm::max(pixel(clip.max) - corner, 0);
    glScissor(corner.x, corner.y, size.x, size.y);
}

// glClear respects both the scissor and the depth mask, which the previous draw may have left
// restrictive. DrawBound sets them again for its own draw.
void ClearNow(GLbitfield buffers) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(buffers);
}

// Expects the vertex array and its indices to be bound. Each state is set anew, so nothing carries
// over from the draw before.
void DrawBound(const Surface& surface, const Mat4& model, size_t indices) {
    // Must come before the states below, because clearing changes two of them.
    if (surface.inScene && std::exchange(device.depthClearDue, false)) ClearNow(GL_DEPTH_BUFFER_BIT);
    UseProgram(surface, model);

    const bool opaque = surface.blend == Blend::Opaque;
    Switch(GL_DEPTH_TEST, surface.inScene);
    // Blended surfaces leave the depth alone, so they do not hide what is drawn behind them later.
    glDepthMask(opaque);
    Switch(GL_CULL_FACE, opaque);
    // Triangles face front when clockwise. A mirrored model, with a negative determinant, reverses
    // their winding, and without this its outer faces would be culled.
    if (opaque) glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
    Switch(GL_BLEND, !opaque);
    // Colours leave the shader already multiplied by alpha, hence GL_ONE for the source.
    glBlendFunc(GL_ONE, surface.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_SCISSOR_TEST, surface.clip.has_value());
    if (surface.clip) SetScissor(*surface.clip);

    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices), GL_UNSIGNED_INT, nullptr);
    ++device.drawCalls;
    ++device.drawsQueued;
}

// A software driver fills pixels on threads of its own, but only once it is handed what is queued. Handing that over
// before this thread works through the corners of a large mesh lets those threads fill the earlier draws meanwhile.
void HandOverBefore(const MeshData& mesh) {
    // Counted in indices: 2000 triangles.
    constexpr size_t kLargeMesh = 3 * 2000;
    if (!device.software || mesh.triangles.size() < kLargeMesh || device.drawsQueued == 0) return;
    glFlush();
    device.drawsQueued = 0;
}

}  // namespace

Copy::~Copy() {
    // A copy never used has context 0, as has a device without a context, so equality alone would
    // not do. Names of another context are left alone. Deleting a zero name does nothing.
    if (context == 0 || context != device.context) return;
    if (texture && restorable) std::erase(device.restorable, this);
    glDeleteTextures(1, &texture);
    glDeleteVertexArrays(1, &layout);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
}

void Attach() {
    static uint32_t contexts = 0;
    // The count goes on across contexts, so that copies from an earlier one are recognised as
    // stale.
    device = {.context = ++contexts};
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GraphicsDriver::name = renderer;
    GraphicsDriver::vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    GraphicsDriver::version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    device.software = std::ranges::any_of(std::array{"llvmpipe", "softpipe", "Software"},
                                          [&](const char* name) { return renderer.find(name) != renderer.npos; });
    glGenBuffers(1, &device.quadIndices);
    // Rows are packed without padding. With the default of 4, a one-channel row of 5 pixels would
    // be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

// Deletes nothing in the driver. Copies that outlive this no longer match the context and drop
// their names when next used.
void Detach() { device = {}; }

bool IsSoftware() { return device.software; }

// Without a context both numbers may be zero, and the texture name then decides. The copy may
// still be out of date.
bool HoldsCopy(const Copy& copy) { return copy.context == device.context && copy.texture != 0; }

void HandOver(const Texture& texture) { Bind(texture); }

void ReleaseTexturesBut(std::span<const Texture* const> kept) {
    std::erase_if(device.restorable, [&](Copy* copy) {
        if (std::ranges::any_of(kept, [&](const Texture* texture) { return &texture->GpuCopy() == copy; }))
            return false;
        glDeleteTextures(1, &copy->texture);
        // A zero name makes Bind create the texture again, which also puts it back on the list.
        copy->texture = 0;
        copy->current = false;
        return true;
    });
}

void BeginFrame(int width, int height, bool smooth) {
    device.smooth = smooth;
    device.drawCalls = 0;
    device.drawsQueued = 0;
    device.depthClearDue = true;
    // The target bound last is the one drawn into, so the multisampled one must follow the plain
    // one.
    device.plain.Bind(width, height, 0);
    if (smooth) device.multisampled.Bind(width, height, kSmoothSamples);
    glViewport(0, 0, width, height);
}

void ClearColor(const Color& color) {
    glClearColor(color.r, color.g, color.b, 1);
    ClearNow(GL_COLOR_BUFFER_BIT);
}

// Put off until something needs the depth: most cameras draw widgets only.
void ClearDepth() { device.depthClearDue = true; }

void SetView(const View& view) { device.view = view; }

void Draw(const Surface& surface, const Mat4& model, const MeshData& mesh, Copy& copy) {
    // Returns before the copy is marked current, so an empty mesh is uploaded once it has
    // triangles.
    if (mesh.triangles.empty()) return;
    HandOverBefore(mesh);
    if (BindGeometry(copy)) UploadMesh(mesh, copy);
    DrawBound(surface, model, mesh.triangles.size());
}

void Draw(const Surface& surface, const Mat4& model, std::span<const QuadVertex> quads, Copy& copy) {
    // Left-over vertices that make no full quad are not drawn: 10 vertices give 2 quads.
    const size_t count = quads.size() / 4;
    if (count == 0) return;
    if (BindGeometry(copy)) UploadVertices(quads, GL_DYNAMIC_DRAW);
    BindQuadIndices(count);
    DrawBound(surface, model, 6 * count);
}

void EndFrame() {
    // A clip left by the last draw would otherwise cut the copies that follow.
    glDisable(GL_SCISSOR_TEST);
    if (device.smooth) device.multisampled.CopyTo(device.plain.frame, 0, 0);
}

int DrawCalls() { return device.drawCalls; }

void Finish() { glFinish(); }

Image ReadPixels() {
    Image image = Image::Blank(device.plain.width, device.plain.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device.plain.frame);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL returns the bottom row first, while images keep the top row first.
    image.FlipRows();
    // Blending leaves arbitrary alpha in the target, yet the picture is meant to be opaque.
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) image.pixels[alpha] = 255;
    return image;
}

void CopyToWindow(int x, int y, bool leavesMargins) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Done before the copy, as it clears the whole window and not just the margins.
    if (leavesMargins) ClearColor(kBlack);
    device.plain.CopyTo(0, x, y);
    device.copiedToWindow = true;
}

void PrepareCopyToWindow() {
    // Runs at most once a context, and not at all after a real copy.
    if (std::exchange(device.copiedToWindow, true)) return;
    // Sides that are powers of two get code of their own, and the screen's seldom are.
    Target pixels{.width = 3, .height = 3};
    glGenFramebuffers(1, &pixels.frame);
    glGenRenderbuffers(1, pixels.storage.data());
    glBindFramebuffer(GL_FRAMEBUFFER, pixels.frame);
    // Only colour is needed, so Allocate is called directly, with the size set by hand above;
    // Target::Bind would add depth storage.
    pixels.Allocate(pixels.storage[0], GL_COLOR_ATTACHMENT0, GL_RGBA8, 0);
    glDisable(GL_SCISSOR_TEST);
    pixels.CopyTo(0, 0, 0);
    glDeleteFramebuffers(1, &pixels.frame);
    glDeleteRenderbuffers(1, pixels.storage.data());
}

}  // namespace platform::gpu
