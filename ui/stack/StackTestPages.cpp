/*
 * Draws immediate-mode debug buttons that drive a pool and a page stack by hand, and logs the
 * messages pages receive. Each press acts inside OnGUI on the referenced objects, and results
 * carry over between presses: the last spawned instance feeds despawn and destroy, and the group
 * returned by a Cover feeds BackTo.
 */
#include "ui/stack/StackTestPages.h"

#include "client/Developer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gui/GUI.h"

namespace VantorUI {

using Engine::GUILayout;

void MsgTest::Note(const char* message) { Engine::Debug::Log(gameObject()->name() + message); }

void UIPoolTest::OnGUI() {
    if (!GameClient::Developer::Enabled()) return;
    UIPool* p = pool.get();
    // Button is called before p is tested, so the button is drawn even without a pool; a press
    // then does nothing.
    if (GUILayout::Button("ins") && p) ins = p->Spawn(prefab1.get());
    if (GUILayout::Button("despawn") && p) p->Despawn(ins.get(), false);
    if (GUILayout::Button("destroy") && p) p->Despawn(ins.get(), true);
}

void UIStackTest::OnGUI() {
    if (!GameClient::Developer::Enabled()) return;
    UIStack* s = stack.get();
    if (!s) return;
    if (GUILayout::Button("主界面")) s->Overlay({up.get(), down.get()});
    if (GUILayout::Button("主界面点击活动")) s->Overlay({BGDrak.get(), ActivityPanel.get()});
    if (GUILayout::Button("主界面点击英雄")) toBack = s->Cover({BGImage.get(), up.get(), HeroListBoard.get()}, false);
    if (GUILayout::Button("主界面进入章节选择")) toBack = s->Cover({BGImage.get(), up.get(), HeroListBoard.get()}, false);
    if (GUILayout::Button("进入关卡选择")) s->Cover({BGImage.get(), up.get(), ActivityPanel.get()}, false);
    if (GUILayout::Button("loading")) s->Cover({BGDrak.get()}, false);
    if (GUILayout::Button("play")) s->Cover({BGImage.get()}, false);
    if (GUILayout::Button("返回章节界面")) s->BackTo(toBack, false);
    if (GUILayout::Button("返回上一个界面")) s->Back(true);
    if (GUILayout::Button("返回英雄界面")) s->BackTo(toBack, false);
}

}  // namespace VantorUI
