#pragma once
// Art the UI shows: sprites (a named region of a texture), textures and fonts. Headless for now:
// each carries what layout and tests need (a name, a size); drawing attaches its data later.
#include "engine/math/Rect.h"
#include "engine/resources/Resources.h"

#include <string>

namespace Engine {

class Texture2D : public ScriptableObject {
    VANTOR_ASSET(Texture2D, ScriptableObject, "Engine.Texture2D")
public:
    int width = 0;
    int height = 0;
    static void Reflect(TypeBuilder<Texture2D>& t) { t.Field("width", &Texture2D::width).Field("height", &Texture2D::height); }
};

class Sprite : public ScriptableObject {
    VANTOR_ASSET(Sprite, ScriptableObject, "Engine.Sprite")
public:
    Rect rect;            // the region of its texture, in pixels
    std::string texture;  // resource path of the texture, may be empty
    static void Reflect(TypeBuilder<Sprite>& t) { t.Field("texture", &Sprite::texture); }
};

class Font : public ScriptableObject {
    VANTOR_ASSET(Font, ScriptableObject, "Engine.Font")
public:
    int fontSize = 32;
    static void Reflect(TypeBuilder<Font>& t) { t.Field("fontSize", &Font::fontSize); }
};

}  // namespace Engine
