/*
 * Draws integers as rows of digit sprites. For UIImageNumber, Awake collects the sprites, then the
 * digit slots, then sizes them; Start places the slots and shows the value. After that SetText
 * drives the updates, placing the row again only when a centred number changes its digit count.
 * The lists of images and of their rectangles share one index, the slot number, and the sprite
 * list is indexed by digit. ImgTxt is independent of this and gets its sprites from UIDataDef.
 */
#include "ui/controls/ImageNumber.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/scene/NodeHelpers.h"
#include "ui/common/Atlas.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace GameUI {

using Engine::Vector2;
using Engine::Vector3;

int IntegerExtension::Length(int num) {
    // Widened before taking the magnitude, because the magnitude of the smallest int does not fit
    // an int.
    long long n = std::llabs(static_cast<long long>(num));
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

int IntegerExtension::ValueOf(int num, int index) {
    // Drops the digits to the right of the wanted one. For 4075 and index 1, k starts at 2: 4075
    // becomes 407, then 40, and the remainder is 0. An index past the end gives the last digit.
    for (int k = Length(num) - 1 - index; k > 0; --k) num /= 10;
    return num % 10;
}

Engine::Image* UIImageNumber::Slot(int i) const {
    return i >= 0 && i < static_cast<int>(_images.size()) ? _images[i].get() : nullptr;
}

// The order matters: UpdateItemSize works on the rectangles that UpdateNumSize collects.
void UIImageNumber::Awake() {
    UpdateSprites();
    UpdateNumSize();
    UpdateItemSize();
}

void UIImageNumber::Start() {
    UpdateLayout();
    UpdateValue();
}

void UIImageNumber::SetText(int value) {
    value = std::max(0, value);
    // Compared before _text is overwritten, since the old value is needed to see a change such as
    // 99 to 100.
    if (IntegerExtension::Length(value) != IntegerExtension::Length(_text)) _isLengthChanged = true;
    _text = value;
    while (IntegerExtension::Length(_text) > _numSizeMax) _text /= 10;
    // Both fields are kept equal because UpdateValue reads NumValue in one branch and _text in the
    // other.
    NumValue = _text;
    UpdateValue();
}

void UIImageNumber::SetColor(Engine::Color c) {
    _color = c;
    for (auto& img : _images)
        if (Engine::Image* i = img.get()) i->SetColor(c);
}

// Straight from the engine's resources, not through the downloaded bundles or the atlas cache. An
// atlas that lacks a digit leaves fewer than ten sprites, and then nothing is shown.
void UIImageNumber::UpdateSprites() {
    const Atlas* atlas = Engine::Resources::Load<Atlas>("Atlas/" + UiAtlas);
    if (!atlas) return;
    // Cleared only once the atlas is loaded, so a failed load keeps the earlier sprites.
    _sprites.clear();
    // The bound is inclusive: a maximum of nine slots also gives the digits 0 to 9.
    for (int d = 0; d <= _numSizeMax; ++d) {
        const std::string name = UiSpriteNamePre + std::to_string(d);
        auto it = std::find(atlas->SpriteNames.begin(), atlas->SpriteNames.end(), name);
        if (it == atlas->SpriteNames.end()) continue;
        // Names and sprites are parallel lists, so the position of the name selects the sprite,
        // after a check that the sprite list reaches that far.
        const size_t k = static_cast<size_t>(it - atlas->SpriteNames.begin());
        if (k < atlas->Sprites.items.size()) _sprites.emplace_back(atlas->Sprites.items[k].get());
    }
}

void UIImageNumber::UpdateNumSize() {
    // Existing children are collected before any are created, and inactive ones count too. The
    // component's own transform is left out, as it is the row and not a digit.
    std::vector<Engine::Transform*> slots;
    for (Engine::Transform* t : gameObject()->GetComponentsInChildren<Engine::Transform>(true))
        if (t != transform()) slots.push_back(t);
    _images.clear();
    for (Engine::Transform* t : slots) {
        t->gameObject()->SetActive(true);
        // A child without an Image still takes an entry, so that slot numbers keep matching the
        // children.
        _images.emplace_back(t->gameObject()->GetComponent<Engine::Image>());
    }
    // Fills up to nine slots: with three children already there, it creates "Num3" to "Num8".
    for (int k = static_cast<int>(slots.size()); k < _numSizeMax; ++k) {
        Engine::GameObject* g = Engine::GameObject::Create("Num" + std::to_string(k));
        g->transform()->SetParent(transform(), false);
        g->AddComponent<Engine::RectTransform>();
        TransformExtensionMethods::ResetLocal(g->transform());
        _images.emplace_back(g->AddComponent<Engine::Image>());
    }
    // Slots past the laid-out ones stay hidden, made just now or not, so that they never draw.
    for (int i = NumSize; i < static_cast<int>(_images.size()); ++i)
        if (Engine::Image* img = Slot(i)) img->gameObject()->SetActive(false);
    _rect = GetComponent<Engine::RectTransform>();
    _imageRect.clear();
    for (auto& img : _images)
        _imageRect.emplace_back(img ? img->GetComponent<Engine::RectTransform>() : nullptr);
}

void UIImageNumber::UpdateItemSize() {
    for (auto& r : _imageRect)
        if (Engine::RectTransform* rt = r.get()) {
            rt->SetSizeWithCurrentAnchors(0, FontSize.x);
            rt->SetSizeWithCurrentAnchors(1, FontSize.y);
        }
}

void UIImageNumber::UpdateLayout() {
    std::array<Vector3, 4> corners{};
    if (Engine::RectTransform* own = _rect.get()) corners = own->GetWorldCorners();
    const float left = corners[0].x, right = corners[3].x, top = corners[1].y, bottom = corners[3].y;
    const float step = FontSize.x + Padding;
    const int h = static_cast<int>(Horizontal), v = static_cast<int>(Vertical);
    // Without padding only the real digits count for centring, up to the number of slots.
    const int shown = PadZero ? NumSize : std::min(NumSize, IntegerExtension::Length(_text));
    for (int i = 0; i < static_cast<int>(_imageRect.size()); ++i) {
        Engine::RectTransform* rt = _imageRect[i].get();
        if (!rt) continue;
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        // Turns the enum values into pivots: left, centre and right give 0, 0.5 and 1, while top,
        // centre and bottom give 1, 0.5 and 0. The digit's matching edge thus meets the row's.
        rt->SetPivot({h * 0.5f, (2 - v) * 0.5f});
        // Stretched anchors would add the row's size to the digit's; the digit keeps its own.
        rt->SetSizeWithCurrentAnchors(0, FontSize.x);
        rt->SetSizeWithCurrentAnchors(1, FontSize.y);
        Engine::Transform* t = rt->transform();
        const float y = Vertical == UIImageNumberAlignTypeV::Top      ? top
                        : Vertical == UIImageNumberAlignTypeV::Bottom ? bottom
                                                                      : (top + bottom) * 0.5f;
        float x = 0.0f, shift = 0.0f;
        switch (Horizontal) {
            case UIImageNumberAlignTypeH::Right:
                x = right;
                // The last laid-out slot sits on the right edge and the others step away to its
                // left.
                shift = -step * (NumSize - 1 - i);
                break;
            case UIImageNumberAlignTypeH::Left:
                x = left;
                shift = step * i;
                break;
            case UIImageNumberAlignTypeH::Cneter:
                // The shown digits (the last `shown` slots) sit symmetrically about the middle.
                x = (left + right) * 0.5f;
                // With five slots, three digits and a step of 110, slots 2, 3 and 4 get shifts of
                // -110, 0 and 110.
                shift = step * ((shown + 1) * 0.5f + i - NumSize);
                break;
        }
        // The edge is set in world space, then the shift is added in local space, so that digit
        // spacing follows the row's scale.
        t->SetPosition({x, y, t->position().z});
        const Vector3 local = t->localPosition();
        t->SetLocalPosition({local.x + shift, local.y, local.z});
    }
}

void UIImageNumber::UpdateValue() {
    // Sprites are picked by digit, so an incomplete set must not be used. A SetText before Awake
    // also stops here, and Start draws the stored value later.
    if (_sprites.size() < 10) return;
    auto show = [&](int slot, int digit) {
        if (Engine::Image* img = Slot(slot)) {
            img->SetEnabled(true);
            img->SetSprite(_sprites[digit].get());
        }
    };
    if (Horizontal != UIImageNumberAlignTypeH::Left || PadZero) {
        // From the last slot leftwards; leading digits that do not fit are dropped.
        int value = NumValue;
        // With five slots, 42 puts 2 in slot 4 and 4 in slot 3; slots 0 to 2 then show zeros or
        // are disabled. 123456 shows 23456.
        for (int slot = NumSize - 1; slot >= 0; --slot) {
            show(slot, value % 10);
            if (value < 10) {
                for (int s = 0; s < slot; ++s) {
                    if (PadZero)
                        show(s, 0);
                    else if (Engine::Image* img = Slot(s))
                        img->SetEnabled(false);
                }
                break;
            }
            value /= 10;
        }
    } else {
        const int length = IntegerExtension::Length(_text);
        // Digits start at slot 0, and the images after the last digit are disabled so that none
        // remain from a longer number.
        for (int i = 0; i < static_cast<int>(_images.size()); ++i) {
            if (i < length)
                show(i, IntegerExtension::ValueOf(_text, i));
            else if (Engine::Image* img = Slot(i))
                img->SetEnabled(false);
        }
    }
    // Only a centred row has positions that depend on the digit count.
    if (Horizontal == UIImageNumberAlignTypeH::Cneter && _isLengthChanged) {
        UpdateLayout();
        _isLengthChanged = false;
    }
}

// Expects 0 to 99: the tens digit is not reduced further, so 100 would ask for a sprite numbered
// 10.
void ImgTxt::SetTxt(int i, NumPicType color) {
    auto show = [color](Engine::Image* img, int digit) {
        if (!img) return;
        img->gameObject()->SetActive(true);
        img->SetSprite(UIDataDef::GetNumPic(digit, color));
    };
    auto hide = [](Engine::Image* img) {
        if (img) img->gameObject()->SetActive(false);
    };
    // One digit uses its own image, separate from the pair; the unused images are hidden on each
    // call, so switching between 9 and 10 leaves nothing behind.
    if (i <= 9) {
        show(Single.get(), i);
        hide(Decade.get());
        hide(Unit.get());
    } else {
        hide(Single.get());
        show(Decade.get(), i / 10);
        show(Unit.get(), i % 10);
    }
}

}  // namespace GameUI
