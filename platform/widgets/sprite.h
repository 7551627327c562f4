// Widgets that show a picture: a sprite of an atlas, or a whole texture.
#pragma once

#include "engine/asset.h"
#include "widgets/widget.h"

namespace platform {

class Material;

// Many pictures in one texture, so that they are drawn together.
class Atlas : public Asset {
public:
    // In pixels, y from the top. The border (left, top, right, bottom) is what a sliced sprite does not stretch.
    struct Entry {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        Vec4 border;
        FIELDS(Entry, name, x, y, width, height, border)
    };

    static constexpr const char* kKind = "atlas";
    static std::shared_ptr<Atlas> Decode(const JsonValue& settings, ByteView data);

    // An atlas may stand in for another, which then answers for it.
    std::shared_ptr<Atlas> replacement;

    const std::vector<Entry>& Sprites() const { return Last().sprites_; }
    // Null when there is none.
    const Entry* Find(std::string_view name) const;
    // Design units in one pixel.
    float PixelSize() const { return Last().pixelSize_; }

    const std::shared_ptr<Material>& SpriteMaterial() const { return Last().material_; }
    const std::shared_ptr<Material>& graySpriteMaterial() const { return Last().graymaterial; }
    void SetgraySpriteMaterial(std::shared_ptr<Material> material);

private:
    const Atlas& Last() const { return replacement ? replacement->Last() : *this; }

    float pixelSize_ = 1;
    std::vector<Entry> sprites_;
    std::shared_ptr<Material> material_, graymaterial;

    FIELDS(Atlas, pixelSize_, sprites_)
};

class ImageWidget : public Widget {
public:
    // Auto is Sliced for a picture with a border. Fit keeps the picture's shape inside the widget, and Cover keeps it
    // by cutting off what sticks out.
    enum class Type { Auto, Simple, Sliced, Filled, Fit, Cover };
    NESTED_ENUM_NAMES(Type, Auto, Simple, Sliced, Filled, Fit, Cover)
    // From the left, from the bottom, or clockwise from the top; `invert` gives the opposite.
    enum class FillDirection { Horizontal, Vertical, Radial };
    NESTED_ENUM_NAMES(FillDirection, Horizontal, Vertical, Radial)

    Type GetType() const { return type_; }
    void SetType(Type type) { Change(type_, type); }

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { Change(fillAmount_, Clamp01(amount)); }
    float fillAmountNew() const { return FillAmount(); }
    void SetfillAmountNew(float amount) { SetFillAmount(amount); }
    void SetFillDirection(FillDirection direction) { Change(fillDirection_, direction); }
    void SetInvert(bool invert) { Change(invert_, invert); }

    bool IsGray() const { return mIsGray; }
    void SetIsGray(bool gray) { Change(mIsGray, gray); }

    // The picture is drawn into this part of the widget, in fractions of it.
    void SetDrawRegion(Rect region) { Change(drawRegion_, region); }

    // Takes the picture's own size.
    void MakePixelPerfect() { SetSize(GetPicture().size); }

protected:
    // Sizes in design units.
    struct Source {
        Look look;
        Rect uv;
        Vec2 size;
        Vec4 border;
    };

    virtual Source GetPicture() const = 0;

    Look Fill(std::vector<QuadVertex>& quads) override;
    Vec2 Measure(Vec2 size) override;

private:
    void FillSliced(std::vector<QuadVertex>& quads, Rect box, const Source& source) const;
    void FillRadial(std::vector<QuadVertex>& quads, Rect box, Rect uv) const;

    Type type_ = Type::Auto;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1;
    bool invert_ = false;
    bool mIsGray = false;
    Rect drawRegion_{{0, 0}, {1, 1}};

    FIELDS_WITH_BASE(ImageWidget, Widget, type_, fillDirection_, fillAmount_, invert_, mIsGray)
};

class Sprite : public ImageWidget {
public:
    const std::shared_ptr<Atlas>& GetAtlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<Atlas> atlas) { Change(atlas_, atlas); }

    // A name that the atlas lacks shows nothing.
    const std::string& SpriteName() const { return sprite_; }
    void SetSpriteName(std::string_view name) { Change(sprite_, name); }

    // The atlas's normal or grey material; null without an atlas.
    std::shared_ptr<Material> GetMaterial() const;

    Color colorNew() const { return GetColor(); }
    void SetcolorNew(Color color) { SetColor(color); }

    // The picture's own size rounded up to even numbers, unless the sprite is sliced.
    void MakePixelPerfectOnlySize();

    void Validate() const override;

protected:
    Source GetPicture() const override;

private:
    std::shared_ptr<Atlas> atlas_;
    std::string sprite_;

    FIELDS_WITH_BASE(Sprite, ImageWidget, atlas_, sprite_)
};

// Shows a texture, or nothing while it has none.
class Picture : public ImageWidget {
public:
    const std::shared_ptr<Texture>& MainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { Change(texture_, texture); }

    // Lends its texture, if the picture has none, and its greyness.
    void SetMaterial(std::shared_ptr<Material> material) { Change(material_, material); }

protected:
    Source GetPicture() const override;

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;

    FIELDS_WITH_BASE(Picture, ImageWidget, texture_, material_)
};

}  // namespace platform
