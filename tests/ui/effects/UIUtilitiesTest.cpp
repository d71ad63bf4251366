// The UI utilities: grey on and off, the effect kept above its canvas, the rhythm replay on real
// time, the font refresh and its single instance, the stencil read-out.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "tests/ui/UIFixture.h"
#include "ui/effects/ImageEffects.h"
#include "ui/effects/QuadMask.h"
#include "ui/effects/UIUtilities.h"

using Engine::GameObject;
using Engine::RectTransform;

namespace {

// Most tests here set a component up, run frames and read its public fields. Where a component
// acts on being enabled, its object is kept inactive until the fields are filled.
class UIUtilitiesTest : public UITest {
protected:
    void TearDown() override {
        // The grey material is shared by everything that asks for it. Without this reset, one made
        // in a test that lacks the shader would be carried into the next test.
        KivoGrey::ResetForTests();
        UITest::TearDown();
    }
    static GameObject* NewCanvas(const char* name, int order) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<RectTransform>();
        auto* c = g->AddComponent<Engine::Canvas>();
        c->SetSortingOrder(order);
        c->SetSortingLayerName("Default");
        return g;
    }
};

TEST_F(UIUtilitiesTest, TemplatesNameTheEffectsAndUtilitiesByTheseNames) {
    // The lookup is by string, including the namespace where there is one. Renaming a class or
    // moving it to another namespace breaks the names that templates refer to.
    for (const char* name : {"ClipImageByMoveVert", "SoulStoneClipEffect", "Vantor.QuadMask", "Vantor.PotSprite", "MaskBar",
                             "TestKivoGrey", "UIFontDirty", "GameUI.UIEffect_LoadOnStart", "GameUI.AutoPlayEffect",
                             "DebugStencilInfo"})
        EXPECT_NE(Engine::TypeRegistry::Find(name), nullptr) << name;
}

TEST_F(UIUtilitiesTest, GreyIsTheSharedGreyMaterialAndOffRestoresTheGivenOrDefaultLook) {
    GameObject* g = GameObject::Create("Star");
    g->AddComponent<RectTransform>();
    auto* img = g->AddComponent<Engine::Image>();
    EXPECT_FALSE(KivoGrey::IsGrey(img));
    KivoGrey::SetGreyMaterail(img, true);
    EXPECT_TRUE(KivoGrey::IsGrey(img));
    EXPECT_EQ(img->material(), KivoGrey::UI_Default_Grey_Mat());
    EXPECT_EQ(img->material()->shader(), Engine::Shader::Find(KivoGrey::kShader));
    EXPECT_TRUE(KivoGrey::UI_Default_Grey_Mat()->hideAndDontSave);

    KivoGrey::SetGreyMaterail(img, false);
    EXPECT_FALSE(KivoGrey::IsGrey(img));
    EXPECT_EQ(img->material(), Engine::Graphic::defaultGraphicMaterial());

    auto own = Engine::Material::Create("Hidden/UI");
    KivoGrey::SetGreyMaterail(img, true);
    // The look to return to is the caller's to give. Without the third argument the image gets the
    // default material, as checked above, even if it had one of its own before.
    KivoGrey::SetGreyMaterail(img, false, own);
    EXPECT_EQ(img->material(), own.get());

    // The test component flips its own graphic.
    auto* toggle = g->AddComponent<TestKivoGrey>();
    toggle->Toggle();
    EXPECT_TRUE(KivoGrey::IsGrey(img));
    toggle->Toggle();
    EXPECT_EQ(img->material(), Engine::Graphic::defaultGraphicMaterial());
    // Its debug window's one button does the same.
    Engine::Runtime::RunFrame();
    // The window's items exist only once a frame has drawn them, and the click takes effect when
    // the next frame draws the button again. Hence a frame before and after.
    ASSERT_NE(Engine::GUI::Find(Engine::GUIItem::Button, "Toggle"), nullptr);
    Engine::GUI::Click("Toggle");
    Engine::Runtime::RunFrame();
    EXPECT_TRUE(KivoGrey::IsGrey(img));
}

TEST_F(UIUtilitiesTest, WithoutTheGreyShaderTheGreyLookStillExistsAndTheLossIsLogged) {
    Engine::Resources::SetRoots({std::string(VANTOR_TEST_DATA) + "/Resources"});
    Engine::LogCapture log;
    // Init is called after the resource roots are changed and the log capture is in place, so that
    // the shader is looked up where it cannot be found and the error is caught.
    KivoGrey::Init();
    EXPECT_TRUE(log.Contains("没有找到UI/Default-Grey", Engine::LogLevel::Error));
    ASSERT_NE(KivoGrey::UI_Default_Grey_Mat(), nullptr);
}

TEST_F(UIUtilitiesTest, AnEffectInsideAnElementDrawsAboveItsCanvasAndFollowsItToAnother) {
    // The effect's template: two particle systems at orders 0 and 2.
    GameObject* prefab = GameObject::Create("Glow");
    // The template itself stays inactive, so only the copy made from it can play.
    prefab->SetActive(false);
    prefab->AddComponent<Engine::ParticleSystem>()->sortingOrder = 0;
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(prefab->transform(), false);
    child->AddComponent<Engine::ParticleSystem>()->sortingOrder = 2;

    GameObject* low = NewCanvas("Low", 10);
    GameObject* high = NewCanvas("High", 40);
    high->GetComponent<Engine::Canvas>()->SetSortingLayerName("Top");
    GameObject* element = GameObject::Create("Button");
    element->AddComponent<RectTransform>();
    element->transform()->SetParent(low->transform(), false);
    element->transform()->SetLocalScale({2, 2, 2});
    // The element is switched on only after Prefab is set, because the copy is made at that
    // moment: it is read below before any frame has run.
    element->SetActive(false);
    auto* loader = element->AddComponent<GameUI::UIEffect_LoadOnStart>();
    loader->Prefab = prefab;
    element->SetActive(true);

    GameObject* ins = loader->ins.get();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->transform()->parent(), element->transform());
    // The copy's own scale is one, so it takes the element's scale of 2 from its parent and is not
    // scaled a second time.
    EXPECT_EQ(ins->transform()->localScale(), Engine::Vector3::one());
    ASSERT_EQ(loader->renderers.size(), 2u);
    // The template's orders are remembered because every new order is worked out from them, as
    // canvas order + 1 + original order: 10 + 1 + 2 = 13.
    EXPECT_EQ(loader->originSortOrder, (std::vector<int>{0, 2}));

    Engine::Runtime::RunFrame();
    EXPECT_EQ(loader->canvas.get(), low->GetComponent<Engine::Canvas>());
    EXPECT_EQ(loader->renderers[0]->sortingOrder, 11);
    EXPECT_EQ(loader->renderers[1]->sortingOrder, 13);
    EXPECT_EQ(loader->renderers[1]->sortingLayerName, "Default");

    element->transform()->SetParent(high->transform(), false);
    Engine::Runtime::RunFrame();
    // 40 + 1 + 0 = 41. Had the canvas order been added to the present 11 instead of the remembered
    // 0, the result would be 52 and would grow with each move.
    EXPECT_EQ(loader->renderers[0]->sortingOrder, 41);
    EXPECT_EQ(loader->renderers[1]->sortingOrder, 43);
    EXPECT_EQ(loader->renderers[0]->sortingLayerName, "Top");

    // An element without a template makes nothing.
    GameObject* empty = GameObject::Create("Empty");
    auto* none = empty->AddComponent<GameUI::UIEffect_LoadOnStart>();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(none->ins.get(), nullptr);
}

TEST_F(UIUtilitiesTest, TheRhythmReplayRunsOnRealTimeAlsoWhilePaused) {
    GameObject* g = GameObject::Create("Fx");
    g->SetActive(false);
    auto* ps = g->AddComponent<Engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->bursts = 1;  // one particle a play
    // A life of 100 seconds outlasts the run of about two seconds, so no particle disappears and
    // the particle count equals the number of plays.
    ps->startLifetime = 100;
    ps->looping = true;
    auto* play = g->AddComponent<GameUI::AutoPlayEffect>();
    play->Ps = ps;
    g->SetActive(true);
    // Game time stands still from here on, so any play that is counted must have been driven by
    // real time.
    Engine::Time::SetTimeScale(0);
    // A little over two seconds of real time at 60 frames a second: a play every 0.4 s.
    Engine::Runtime::RunFrames(125);
    // 125 frames are about 2.08 s, and 2.08 / 0.4 is 5.2, which makes five full intervals.
    EXPECT_EQ(ps->particleCount(), 5) << "about 2.5 plays a second";
    Engine::Time::SetTimeScale(1);

    // Enabling again starts the rhythm over.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(play->timer, 0.0f);
}

TEST_F(UIUtilitiesTest, TheFontRefreshRebuildsTextsOfARebuiltFontOncePerNotice) {
    Engine::Font font;
    Engine::Font other;
    GameObject* g = GameObject::Create("Label");
    g->AddComponent<RectTransform>();
    auto* text = g->AddComponent<Engine::Text>();
    text->SetFont(&font);
    auto* otherText = GameObject::Create("Other")->AddComponent<Engine::Text>();
    otherText->SetFont(&other);

    auto* keeper = GameObject::Create("FontDirty")->AddComponent<UIFontDirty>();
    EXPECT_EQ(UIFontDirty::Instance(), keeper);
    Engine::Runtime::RunFrame();
    // The notices below can lead to a rebuild only through this function, so the test stops here
    // if it is missing.
    ASSERT_TRUE(keeper->m_RebuildForFont) << "the toolkit's refresh was found";

    // Setting the font and running the first frame may already have marked the text, so the later
    // checks compare with this count and not with zero.
    const int before = text->verticesDirtyCount();
    Engine::Font::NotifyTextureRebuilt(&font);
    // Two notices for one font before a frame must fold into one node and one rebuild.
    Engine::Font::NotifyTextureRebuilt(&font);
    ASSERT_EQ(keeper->m_FontUpdateList.size(), 1u) << "one node a font";
    EXPECT_TRUE(keeper->m_FontUpdateList[0].NeedUpdate());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(text->verticesDirtyCount(), before + 1);
    EXPECT_EQ(otherText->verticesDirtyCount(), 0) << "texts of other fonts are left alone";
    EXPECT_FALSE(keeper->m_FontUpdateList[0].NeedUpdate());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(text->verticesDirtyCount(), before + 1) << "nothing more without a notice";
    Engine::Font::NotifyTextureRebuilt(&font);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(text->verticesDirtyCount(), before + 2);
    // The third notice used the existing node again, so the list grows with the number of fonts
    // and not with the number of notices.
    EXPECT_EQ(keeper->m_FontUpdateList.size(), 1u);
}

TEST_F(UIUtilitiesTest, ASecondFontRefreshDestroysItselfUntilTheFirstIsGone) {
    GameObject* first = GameObject::Create("First");
    auto* a = first->AddComponent<UIFontDirty>();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<UIFontDirty>();
    // The surplus component destroys its whole object, and a frame has to run before the lookup by
    // name no longer finds it.
    Engine::Runtime::RunFrame();
    EXPECT_EQ(UIFontDirty::Instance(), a);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);

    Engine::Destroy(first);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(UIFontDirty::Instance(), nullptr);
    Engine::Font font;
    // The destroyed component must have taken itself off the font's notice, or this call would
    // reach an object that is gone.
    Engine::Font::NotifyTextureRebuilt(&font);  // nobody listens any more
    auto* c = GameObject::Create("Third")->AddComponent<UIFontDirty>();
    EXPECT_EQ(UIFontDirty::Instance(), c);
}

TEST_F(UIUtilitiesTest, TheStencilReadOutShowsTheDrawingMaterialsValues) {
    GameObject* g = GameObject::Create("Masked");
    g->AddComponent<RectTransform>();
    auto* img = g->AddComponent<Engine::Image>();
    auto mat = Engine::Material::Create("UI/Default-Grey");
    mat->SetFloat("_Stencil", 2);
    // Materials keep the stencil settings as floats, and the read-out turns them into named
    // values: comparison 3 is shown as Equal and operation 2 as Replace.
    mat->SetFloat("_StencilComp", 3);
    mat->SetFloat("_StencilOp", 2);
    mat->SetFloat("_StencilWriteMask", 7);
    mat->SetFloat("_StencilReadMask", 15);
    img->SetMaterial(mat);
    auto* info = g->AddComponent<DebugStencilInfo>();
    // The count is taken before the frame, because the read-out marks its graphic as changed while
    // it runs and the last checks look for that rise.
    const int dirty = img->materialDirtyCount();
    Engine::Runtime::RunFrame();
    EXPECT_EQ(info->mat, mat.get());
    EXPECT_EQ(info->matName, "UI/Default-Grey");
    EXPECT_EQ(info->stencil, 2);
    EXPECT_EQ(info->comp, Engine::CompareFunction::Equal);
    EXPECT_EQ(info->compF, 3);
    EXPECT_EQ(info->pass, Engine::StencilOp::Replace);
    EXPECT_EQ(info->w, 7);
    EXPECT_EQ(info->r, 15);
    EXPECT_EQ(info->stencil_Calc, 0);
    EXPECT_GT(img->materialDirtyCount(), dirty);
    EXPECT_GT(img->verticesDirtyCount(), 0);
}

}  // namespace
