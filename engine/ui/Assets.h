#pragma once
// Art the UI shows: sprites (a named region of a texture), textures (engine/render/Texture.h) and
// fonts. A sprite names its texture by resource path; the UI draws its region of that texture.
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Sprite : public ScriptableObject {
    VANTOR_ASSET(Sprite, ScriptableObject, "Engine.Sprite")
public:
    Rect rect;            // the region of its texture, in pixels
    Vector4 border;       // a sliced image's fixed edges in pixels: left, bottom, right, top
    std::string texture;  // resource path of the texture, may be empty
    static void Reflect(TypeBuilder<Sprite>& t) { t.Field("texture", &Sprite::texture); }
};

class Material;

class Font : public ScriptableObject {
    VANTOR_ASSET(Font, ScriptableObject, "Engine.Font")
public:
    int fontSize = 32;
    // The material its glyph texture is drawn with, when it has one.
    std::shared_ptr<Material> material;

    // The engine's notice that a font's glyph texture was rebuilt (its glyphs moved): texts that
    // use it must be laid out again. Listeners run in the order they were added.
    static int AddTextureRebuiltListener(std::function<void(Font*)> listener);
    static void RemoveTextureRebuiltListener(int id);
    static void NotifyTextureRebuilt(Font* font);
    static void Reflect(TypeBuilder<Font>& t) { t.Field("fontSize", &Font::fontSize); }
};

}  // namespace Engine
