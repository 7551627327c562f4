/*
 * Stores a mesh as its arrays one after another, each a 32-bit count followed by the raw elements,
 * and reads it back. Encode and Decode both walk the arrays through ForEachArray, so they agree on
 * the order. Two positions take 4 + 24 bytes, and an empty mesh is five zero counts.
 */
#include "engine/mesh_data.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

static_assert(std::endian::native == std::endian::little, "arrays are stored as they lie in memory");

// Mesh is const when encoding and mutable when decoding. Changing the order here changes the
// stored form.
template <class Mesh, class Visit>
void ForEachArray(Mesh& mesh, Visit visit) {
    visit(mesh.positions);
    visit(mesh.normals);
    visit(mesh.uvs);
    visit(mesh.colors);
    visit(mesh.triangles);
}

void Put(Bytes& bytes, const void* from, size_t size) {
    const auto* first = static_cast<const uint8_t*>(from);
    bytes.insert(bytes.end(), first, first + size);
}

// Cuts `size` bytes off the front and moves the caller's view past them.
ByteView Take(ByteView& bytes, size_t size) {
    if (size > bytes.size()) throw std::runtime_error("the mesh is cut short");
    const ByteView taken = bytes.first(size);
    bytes = bytes.subspan(size);
    return taken;
}

}  // namespace

Bytes MeshData::Encode() const {
    Bytes bytes;
    ForEachArray(*this, [&](const auto& array) {
        const auto count = static_cast<uint32_t>(array.size());
        Put(bytes, &count, sizeof count);
        Put(bytes, array.data(), count * sizeof array[0]);
    });
    return bytes;
}

MeshData MeshData::Decode(ByteView bytes) {
    MeshData mesh;
    ForEachArray(mesh, [&](auto& array) {
        uint32_t count = 0;
        // Copied rather than read in place, since the count may lie at an unaligned address.
        std::memcpy(&count, Take(bytes, sizeof count).data(), sizeof count);
        // Taken before the resize, so a count larger than the remaining bytes throws before any
        // memory is set aside for it.
        const ByteView content = Take(bytes, count * sizeof array[0]);
        array.resize(count);
        std::ranges::copy(content, reinterpret_cast<uint8_t*>(array.data()));
    });

    const size_t vertices = mesh.positions.size();
    const auto fits = [&](const auto& array) { return array.empty() || array.size() == vertices; };
    // Once this passes, every index has a position, and also an entry in each optional array that
    // is not empty.
    if (!fits(mesh.normals) || !fits(mesh.uvs) || !fits(mesh.colors) || mesh.triangles.size() % 3 != 0 ||
        std::ranges::any_of(mesh.triangles, [&](uint32_t index) { return index >= vertices; })) {
        throw std::runtime_error("the arrays of the mesh do not fit together");
    }
    return mesh;
}

}  // namespace platform
