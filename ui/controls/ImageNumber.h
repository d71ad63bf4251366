#pragma once
// Numbers drawn with digit sprites instead of a font. `UIImageNumber` is a self-laying-out row of up
// to nine digit images showing a non-negative integer, left-aligned, centred or right-aligned,
// optionally padded with zeros; it makes its digit images itself and takes the ten digit sprites
// (prefix + digit) from an atlas by name. A centred row is laid out again only when the number of
// digits changes. `ImgTxt` is a two-slot form for numbers up to 99.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/common/UIDataDef.h"

#include <string>
#include <vector>

namespace GameUI {

// The digits of an int.
struct IntegerExtension {
    // Number of decimal digits, 1 for 0; for a negative number that of its magnitude.
    static int Length(int num);
    // The index-th digit from the left, from 0 (negative for a negative number).
    static int ValueOf(int num, int index);
};

enum class UIImageNumberAlignTypeH { Left = 0, Cneter = 1, Right = 2 };
enum class UIImageNumberAlignTypeV { Top = 0, Cneter = 1, Bottom = 2 };

class UIImageNumber : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(UIImageNumber, Engine::MonoBehaviour, "GameUI.UIImageNumber")
public:
    std::string UiAtlas = "UI";
    std::string _uiAtlas;  // kept for the resources; nothing reads it
    std::string UiSpriteNamePre;
    std::string _uiSpriteNamePre;  // kept for the resources; nothing reads it
    int NumSize = 5;               // digit slots laid out, 1 to 9
    int _numSize = 0;              // kept for the resources; nothing reads it
    int NumValue = 0;
    Engine::Vector2 FontSize{100, 150};  // one digit image
    float Padding = 10.0f;               // between two digit images
    UIImageNumberAlignTypeH Horizontal = UIImageNumberAlignTypeH::Left;
    UIImageNumberAlignTypeV Vertical = UIImageNumberAlignTypeV::Cneter;
    bool PadZero = false;

    static constexpr int _numSizeMax = 9;

    int Text() const { return _text; }
    // A negative value shows 0; more than nine digits keep the first nine.
    void SetText(int value);
    Engine::Color Color() const { return _color; }
    void SetColor(Engine::Color c);

    const std::vector<Engine::Ref<Engine::Image>>& images() const { return _images; }

    void Awake() override;
    void Start() override;

    // The creation steps, then the start steps.
    void UpdateSprites();
    void UpdateNumSize();
    void UpdateItemSize();
    void UpdateLayout();
    void UpdateValue();

    static void Reflect(Engine::TypeBuilder<UIImageNumber>& t) {
        t.Field("UiAtlas", &UIImageNumber::UiAtlas)
            .Field("_uiAtlas", &UIImageNumber::_uiAtlas)
            .Field("UiSpriteNamePre", &UIImageNumber::UiSpriteNamePre)
            .Field("_uiSpriteNamePre", &UIImageNumber::_uiSpriteNamePre)
            .Field("NumSize", &UIImageNumber::NumSize)
            .Field("_numSize", &UIImageNumber::_numSize)
            .Field("NumValue", &UIImageNumber::NumValue)
            .Field("FontSize", &UIImageNumber::FontSize)
            .Field("Padding", &UIImageNumber::Padding)
            .Field("Horizontal", &UIImageNumber::Horizontal)
            .Field("Vertical", &UIImageNumber::Vertical)
            .Field("PadZero", &UIImageNumber::PadZero);
    }

private:
    Engine::Image* Slot(int i) const;
    Engine::Color _color{1, 1, 1, 1};
    int _text = 0;
    bool _isLengthChanged = false;
    std::vector<Engine::Ref<Engine::Sprite>> _sprites;  // index = digit
    std::vector<Engine::Ref<Engine::Image>> _images;    // slot order
    Engine::Ref<Engine::RectTransform> _rect;
    std::vector<Engine::Ref<Engine::RectTransform>> _imageRect;
};

// Two-slot number: one image for 0..9, two for 10..99.
struct ImgTxt {
    Engine::Ref<Engine::Image> Single, Decade, Unit;
    void SetTxt(int i, NumPicType color);
};

}  // namespace GameUI
