/*
 * Turns a picture, either a named entry of an atlas or a whole texture, into quads for a widget.
 * GetPicture describes the picture as look, uv, size and border; Measure derives a missing widget
 * side from it, and Fill picks the drawing mode. A picture that cannot be resolved comes back as
 * an empty Source, for which Fill draws nothing. Uv runs from the bottom up, whereas atlas entries
 * count pixels from the top, and Sprite::GetPicture converts between the two.
 */
#include "widgets/sprite.h"

#include "engine/register.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace platform {
namespace {

constexpr const char* kShader = "Unlit/Transparent Colored";
constexpr const char* kGrayShader = "Unlit/Transparent Colored_gray";

// The part of a rectangle given in fractions of it.
Rect Part(Rect whole, Rect fractions) {
    // A whole from 10 to 30 with fractions 0.25 to 0.75 gives 15 to 25. The fractions are not
    // clamped, so values outside 0 to 1 reach beyond the whole.
    return {whole.min + fractions.min * whole.Size(), whole.min + fractions.max * whole.Size()};
}

std::shared_ptr<Material> MakeMaterial(const char* shader, std::shared_ptr<Texture> texture) {
    // Copies what Find returns, so each atlas sets the texture on a material of its own. The name
    // must be one that Find knows, since the result is dereferenced at once.
    auto material = std::make_shared<Material>(*Shader::Find(shader));
    material->texture = std::move(texture);
    return material;
}

}  // namespace

REGISTER_ASSET(Atlas)
REGISTER_COMPONENT(Sprite)
REGISTER_COMPONENT(Picture)

std::shared_ptr<Atlas> Atlas::Decode(const JsonValue& settings, ByteView data) {
    auto atlas = std::make_shared<Atlas>();
    ReadField(settings, *atlas);
    // Both materials share this one texture, so the normal and the grey look differ only in their
    // shader.
    const auto texture = Texture::Decode(JsonValue(), data);
    atlas->material_ = MakeMaterial(kShader, texture);
    atlas->graymaterial = MakeMaterial(kGrayShader, texture);
    return atlas;
}

const Atlas::Entry* Atlas::Find(std::string_view name) const {
    // A linear search in the atlas that answers in the end, where the first of two equal names
    // wins. The pointer leads into that atlas's vector and holds only while the vector is left
    // unchanged.
    const auto found = std::ranges::find(Sprites(), name, &Entry::name);
    return found == Sprites().end() ? nullptr : &*found;
}

void Atlas::SetgraySpriteMaterial(std::shared_ptr<Material> material) {
    // Follows the same chain as Last(), so that the material lands in the atlas which
    // graySpriteMaterial() reads. The chain of replacements must end somewhere.
    if (replacement) return replacement->SetgraySpriteMaterial(std::move(material));
    graymaterial = std::move(material);
}

// With one side given, the other follows the picture's shape.
Vec2 ImageWidget::Measure(Vec2 size) {
    if (size.x != 0 && size.y != 0) return size;
    const Vec2 own = GetPicture().size;
    // With neither side given the picture's rounded size is taken; without a picture the given
    // side stays and the other remains 0.
    if (size == Vec2() || own == Vec2()) return glm::max(size, glm::round(own));
    // The side that is 0 gives a ratio of 0, so the larger ratio belongs to the given side. A size
    // of (200, 0) for a 100 by 50 picture scales by 2 and gives 200 by 100.
    return glm::round(own * std::max(size.x / own.x, size.y / own.y));
}

Widget::Look ImageWidget::Fill(std::vector<QuadVertex>& quads) {
    const Source source = GetPicture();
    const Rect box = Part(LocalRect(), drawRegion_);
    if (!source.look.texture || box.IsEmpty()) return {};

    // Box units per picture unit on each axis. A 100 by 100 picture in a 200 by 100 box gives (2,
    // 1): Fit takes the smaller and draws 100 by 100 in the middle, while Cover divides by the
    // larger and shows uv fractions 0 to 1 across and 0.25 to 0.75 upwards.
    const Vec2 stretch = box.Size() / source.size;
    if (type_ == Type::Sliced || (type_ == Type::Auto && source.border != Vec4())) {
        FillSliced(quads, box, source);
    } else if (type_ == Type::Fit) {
        AddQuad(quads, Rect::Around(box.Center(), source.size * std::min(stretch.x, stretch.y)), source.uv);
    } else if (type_ == Type::Cover) {
        AddQuad(quads, box, Part(source.uv, Rect::Around(Vec2(0.5f), stretch / std::max(stretch.x, stretch.y))));
    } else if (type_ != Type::Filled) {
        AddQuad(quads, box, source.uv);
    } else if (fillDirection_ == FillDirection::Radial) {
        FillRadial(quads, box, source.uv);
    } else {
        Rect filled{{0, 0}, {1, 1}};
        const int axis = fillDirection_ == FillDirection::Horizontal ? 0 : 1;
        // An amount of 0.3 leaves 0 to 0.3, or 0.7 to 1 when inverted. The same fractions cut both
        // box and uv, so the picture is uncovered rather than squeezed.
        invert_ ? filled.min[axis] = 1 - fillAmount_ : filled.max[axis] = fillAmount_;
        AddQuad(quads, Part(box, filled), Part(source.uv, filled));
    }
    return source.look;
}

void ImageWidget::FillSliced(std::vector<QuadVertex>& quads, Rect box, const Source& source) const {
    // The border is stored as left, top, right, bottom. As y grows upwards here, the low corner
    // takes left and bottom, the high one right and top.
    const Vec2 low(source.border.x, source.border.w), high(source.border.z, source.border.y);
    // In a box smaller than its borders the corners shrink, keeping their shape.
    const Vec2 room = box.Size() / glm::max(low + high, Vec2(1));
    // The tighter axis decides for both. Borders of 20 and 20 in a box 30 wide give 0.75, so each
    // corner becomes 15 wide; a roomy box stops at 1.
    const float shrink = std::min({1.0f, room.x, room.y});
    const Vec2 uvPerUnit = source.uv.Size() / source.size;

    const Vec2 cuts[] = {box.min, box.min + low * shrink, box.max - high * shrink, box.max};
    // The uv cuts are not shrunk, so a shrunken corner still shows its whole part of the picture.
    const Vec2 uvs[] = {source.uv.min, source.uv.min + low * uvPerUnit, source.uv.max - high * uvPerUnit,
                        source.uv.max};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // A side without a border makes cells of no width or height, which AddQuad drops.
            AddQuad(quads, {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
                    {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}});
        }
    }
}

// A fan of up to eight wedges, each a quad with two corners in the centre.
void ImageWidget::FillRadial(std::vector<QuadVertex>& quads, Rect box, Rect uv) const {
    // Takes a point with both coordinates from -1 to 1 and maps it alike into box and uv; (1, 1)
    // is the top right corner of both.
    const auto add = [&](Vec2 fromCenter) {
        const Vec2 fraction = fromCenter * 0.5f + 0.5f;
        quads.push_back({{box.min + fraction * box.Size(), 0}, uv.min + fraction * uv.Size(), kWhite});
    };
    const auto onEdge = [&](float turn) {
        // Turn 0 points up and grows clockwise, or anticlockwise when x is negated. Dividing by
        // the larger coordinate pushes the point out to the square's edge: a turn of 0.125 gives
        // (0.707, 0.707), which becomes the corner (1, 1).
        const Vec2 direction(std::sin(turn * 2 * kPi) * (invert_ ? -1 : 1), std::cos(turn * 2 * kPi));
        return direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    // Steps of an eighth meet every corner of the box, so no wedge has to bend around one. An
    // amount of 0.3 makes three wedges, the last from 0.25 to 0.3.
    for (float turn = 0; turn < fillAmount_; turn += 0.125f) {
        for (const Vec2& corner : {Vec2(), onEdge(turn), onEdge(std::min(turn + 0.125f, fillAmount_)), Vec2()})
            add(corner);
    }
}

std::shared_ptr<Material> Sprite::GetMaterial() const {
    if (!atlas_) return nullptr;
    return IsGray() ? atlas_->graySpriteMaterial() : atlas_->SpriteMaterial();
}

ImageWidget::Source Sprite::GetPicture() const {
    const Atlas::Entry* entry = atlas_ ? atlas_->Find(sprite_) : nullptr;
    const auto material = GetMaterial();
    if (!entry || !material || !material->texture) return {};

    const Vec2 whole(material->texture->Width(), material->texture->Height()), pixels(entry->width, entry->height);
    // Flips y: an entry at y 10 with height 20 in a texture 256 high starts at 226 from the
    // bottom.
    const Rect uv = Rect::FromSize(Vec2(entry->x, whole.y - entry->y - entry->height) / whole, pixels / whole);
    // Only the material's texture enters the look, with greyness as a separate flag. Size and
    // border are converted from pixels to design units here, so the rest of the code need not know
    // the atlas's scale.
    return {{material->texture, IsGray()}, uv, pixels * atlas_->PixelSize(), entry->border * atlas_->PixelSize()};
}

void Sprite::MakePixelPerfectOnlySize() {
    const Source source = GetPicture();
    const bool sliced = source.border != Vec4() && GetType() != Type::Simple && GetType() != Type::Filled;
    // Halving, rounding up and doubling gives even sides: 33.4 becomes 33, then 16.5, 17 and 34,
    // while 32 stays 32.
    if (source.look.texture && !sliced) SetSize(glm::ceil(glm::round(source.size) * 0.5f) * 2.0f);
}

void Sprite::Validate() const {
    // An empty name passes, with or without an atlas; a name that cannot be looked up is an error.
    if (sprite_.empty() || (atlas_ && atlas_->Find(sprite_))) return;
    throw ContentError("unknown sprite \"" + sprite_ + "\"" +
                       (atlas_ ? " in " + atlas_->Path() : ": no atlas is given"));
}

ImageWidget::Source Picture::GetPicture() const {
    // The picture's own texture wins over the material's. With neither, this refers to the null
    // texture_ and the next line returns.
    const auto& texture = texture_ || !material_ ? texture_ : material_->texture;
    if (!texture) return {};
    const bool gray = IsGray() || (material_ && material_->shader.gray);
    // The border stays zero, so Auto draws a Picture plainly, and one texture pixel counts as one
    // design unit.
    return {{texture, gray}, {{0, 0}, {1, 1}}, {texture->Width(), texture->Height()}};
}

}  // namespace platform
