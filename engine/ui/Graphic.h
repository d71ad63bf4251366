#pragma once
// Things a canvas draws: images, raw images, texts and meshes. Each has a colour and may be a
// pointer target. Headless: drawing state is kept and exposed, nothing is rasterised.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/render/AssetFields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Assets.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Canvas;
class RectTransform;
class VertexHelper;

class Graphic : public MonoBehaviour {
    VANTOR_COMPONENT(Graphic, MonoBehaviour, "Engine.UI.Graphic")
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // The material it draws with: its own when set, else the toolkit's shared default (shader
    // "Hidden/UI"). Setting none goes back to the default.
    Material* material() const;
    void SetMaterial(MaterialPtr m) {
        material_ = std::move(m);
        SetMaterialDirty();
    }
    const MaterialPtr& ownMaterial() const { return material_; }
    virtual Material* materialForRendering() const { return material(); }
    static Material* defaultGraphicMaterial();

    // What a rebuild of the drawing would redo; counted, as drawing rebuilds every frame anyway.
    void SetVerticesDirty() { ++verticesDirty_; }
    void SetMaterialDirty() { ++materialDirty_; }
    void SetLayoutDirty() { ++layoutDirty_; }
    int verticesDirtyCount() const { return verticesDirty_; }
    int materialDirtyCount() const { return materialDirty_; }
    int layoutDirtyCount() const { return layoutDirty_; }

    // This graphic's vertices in its own space, before mesh effects (none for a graphic that is
    // not made of quads).
    virtual void PopulateMesh(VertexHelper& vh) const;
    // PopulateMesh, then every enabled mesh effect on this object in component order.
    void BuildMesh(VertexHelper& vh) const;
    // Whether an enabled mesh effect sits on this object.
    bool HasMeshEffects() const;

    static void Reflect(TypeBuilder<Graphic>& t) {
        t.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
    }

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    MaterialPtr material_;
    int verticesDirty_ = 0, materialDirty_ = 0, layoutDirty_ = 0;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

class Image : public Graphic {
    VANTOR_COMPONENT(Image, Graphic, "Engine.UI.Image")
public:
    // The sprite shown; a template names it by atlas and sprite name, resolved on first read.
    Sprite* sprite() const;
    void SetSprite(Sprite* s);
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    bool preserveAspect = false;

    // Simple and filled: one quad; sliced and tiled: the nine parts of the sprite's borders.
    void PopulateMesh(VertexHelper& vh) const override;
    // The sprite's texture with pixels (null without one) and the sprite's region in it as 0..1.
    Texture2D* drawTexture(Rect& uv) const;

    static void Reflect(TypeBuilder<Image>& t) {
        t.Field("atlas", &Image::atlas_)
            .Field("spriteName", &Image::spriteName_)
            .Field("type", &Image::type_)
            .Field("fillAmount", &Image::fillAmount_)
            .Field("preserveAspect", &Image::preserveAspect);
    }
    const std::string& atlasName() const { return atlas_; }
    const std::string& spriteName() const { return spriteName_; }
    // It names a sprite that no atlas has: drawn as nothing (the look-up logs the fault), never as a
    // flat square.
    bool spriteMissing() const { return !spriteName_.empty() && !sprite(); }

private:
    std::string atlas_, spriteName_;
    mutable Ref<Sprite> sprite_;
    mutable bool resolved_ = false;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
};

// A whole texture: a picture, or a render texture a camera draws into (the minimap's).
class RawImage : public Graphic {
    VANTOR_COMPONENT(RawImage, Graphic, "Engine.UI.RawImage")
public:
    Texture* texture() const { return texture_.get(); }
    void SetTexture(Texture* t) { texture_ = t; }
    void PopulateMesh(VertexHelper& vh) const override;
    static void Reflect(TypeBuilder<RawImage>& t) { t.Field("texture", &RawImage::texture_); }

private:
    Ref<Texture> texture_;
};

// A mesh's triangles in the object's own space, tinted by the graphic's colour times the colour of
// each triangle's first vertex: for shapes that a rectangle does not make, such as a darkening with a
// hole in it. Pointer hits test the object's rectangle, as for every graphic. The mesh is set by code
// (a clone starts without one).
class MeshGraphic : public Graphic {
    VANTOR_COMPONENT(MeshGraphic, Graphic, "Engine.UI.MeshGraphic")
public:
    Mesh* mesh() const { return mesh_.get(); }
    void SetMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

private:
    MeshPtr mesh_;
};

// A styled span of a text's visible characters.
struct TextRun {
    std::string text;
    Color color;
    int size = 0;
    bool bold = false;
    bool italic = false;
};

// What a text does where it does not fit its box across (wrap onto more lines, or run past the edge)
// and down (drop the lines below the box, or run past it).
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

enum class TextAnchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
    VANTOR_COMPONENT(Text, Graphic, "Engine.UI.Text")
public:
    const std::string& text() const { return text_; }
    // Markup in the text (<color=...>, <size=...>, <b>, <i>) styles it when rich text is on.
    void SetText(std::string v) {
        text_ = std::move(v);
        literal_ = false;
    }
    // For text from outside (other players' names): shown exactly as given, markup included.
    void SetPlainText(std::string v) {
        text_ = std::move(v);
        literal_ = true;
    }
    bool isPlainText() const { return literal_; }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int v) { fontSize_ = v; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { richText_ = v; }
    Font* font() const { return font_.get(); }
    void SetFont(Font* f) { font_ = f; }
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Fitting the box, laid out with the font's own metrics at the screen's pixel size: wrapped at
    // spaces (or anywhere in a word wider than the box), lines below the box cut (the first always
    // stays); with best fit, the largest size between the limits at which it all fits, with no word
    // broken where a size between them allows that. A cut text, or
    // a line too wide for a box it may not wrap in, ends in an ellipsis unless `ellipsis` is off.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool ellipsis = true;

    // What the player reads: the text without the markup that styled it.
    std::string displayText() const;
    std::vector<TextRun> runs() const;
    // Markup-free form of any text (for measuring and tests).
    static std::vector<TextRun> Parse(std::string_view text, Color base, int size);

    // Enabled texts are known to the font-update tracker (FontUpdateTracker.h).
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text_)
            .Field("fontSize", &Text::fontSize_)
            .Field("supportRichText", &Text::richText_)
            .Field("alignment", &Text::alignment)
            .Field("horizontalOverflow", &Text::horizontalOverflow)
            .Field("verticalOverflow", &Text::verticalOverflow)
            .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
            .Field("resizeTextMinSize", &Text::resizeTextMinSize)
            .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
            .Field("ellipsis", &Text::ellipsis);
    }

private:
    std::string text_;
    bool literal_ = false;
    int fontSize_ = 14;
    bool richText_ = true;
    Ref<Font> font_;
};

}  // namespace Engine
