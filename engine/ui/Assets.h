#pragma once
// Art the UI shows: sprites (a named region of a texture), textures (engine/render/Texture.h) and
// fonts. A sprite names its texture by resource path; the UI draws its region of that texture.
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

#include <string>

namespace Engine {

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
