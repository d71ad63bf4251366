/*
 * Turns an event value into the text of its enum member, for example EventEnum::Game_Start into
 * "Game_Start". It is a plain switch with no state, so it can be called from any thread and at any
 * time, and a value without a case gives a null pointer.
 */
#include "client/EventEnum.h"

namespace GameClient {

// The result points to a string literal: it lives as long as the program and must not be freed.
// Compare it by content, not by address, since equal literals elsewhere need not share one.
const char* EventName(EventEnum e) {
    // There is no default case, so a compiler with switch warnings on can point out a member that
    // was added to the enum but not here.
    switch (e) {
        case EventEnum::None: return "None";
        // None and AllEvent carry no group prefix, so code that splits a name at an underscore
        // must cope with finding none.
        case EventEnum::AllEvent: return "AllEvent";
        case EventEnum::System_SignToday: return "System_SignToday";
        case EventEnum::System_Login: return "System_Login";
        case EventEnum::System_Logout: return "System_Logout";
        case EventEnum::System_ClientInited: return "System_ClientInited";
        case EventEnum::System_WsClientConnected: return "System_WsClientConnected";
        case EventEnum::System_WsClientClosed: return "System_WsClientClosed";
        case EventEnum::System_PackOnRequest: return "System_PackOnRequest";
        case EventEnum::System_PackOnResponse: return "System_PackOnResponse";
        case EventEnum::System_EnterGame: return "System_EnterGame";
        case EventEnum::System_OverDay: return "System_OverDay";
        case EventEnum::System_NewFuncUnlocked: return "System_NewFuncUnlocked";
        // The text copies the member's spelling exactly. Anything that matches on the name has to
        // use the same spelling.
        case EventEnum::System_OrderPaied: return "System_OrderPaied";
        case EventEnum::System_UseRewardCode: return "System_UseRewardCode";
        case EventEnum::System_ActivityInited: return "System_ActivityInited";
        case EventEnum::System_CarnivalInited: return "System_CarnivalInited";
        case EventEnum::System_LimitHeroInited: return "System_LimitHeroInited";
        case EventEnum::Game_CompleteGuide: return "Game_CompleteGuide";
        case EventEnum::Game_Start: return "Game_Start";
        case EventEnum::Game_End: return "Game_End";
        case EventEnum::Game_Win: return "Game_Win";
        case EventEnum::Game_Fail: return "Game_Fail";
        case EventEnum::Game_Star: return "Game_Star";
        case EventEnum::Game_Abort: return "Game_Abort";
        case EventEnum::Game_CreateEnemies: return "Game_CreateEnemies";
        case EventEnum::Game_KillEnemy: return "Game_KillEnemy";
        case EventEnum::Game_GainProp: return "Game_GainProp";
        case EventEnum::Game_UseProp: return "Game_UseProp";
        case EventEnum::Game_PassAccelerateField: return "Game_PassAccelerateField";
        case EventEnum::Game_CountDownFinish: return "Game_CountDownFinish";
        case EventEnum::Bike_Unlock: return "Bike_Unlock";
        case EventEnum::Bike_Upgrade: return "Bike_Upgrade";
        case EventEnum::Hero_Unlock: return "Hero_Unlock";
        case EventEnum::Hero_Upgrade: return "Hero_Upgrade";
        case EventEnum::Item_Gain: return "Item_Gain";
        case EventEnum::Item_Use: return "Item_Use";
        case EventEnum::Item_Buy: return "Item_Buy";
        // This name has two underscores. The group is the part before the first one, "UI";
        // splitting at the last would give "UI_MainMenuBoard".
        case EventEnum::UI_MainMenuBoard_Inited: return "UI_MainMenuBoard_Inited";
        case EventEnum::UI_MovieFinished: return "UI_MovieFinished";
        case EventEnum::UI_EnterMenu: return "UI_EnterMenu";
        case EventEnum::UI_EnterDialog: return "UI_EnterDialog";
        case EventEnum::UI_GameOver_Win: return "UI_GameOver_Win";
        case EventEnum::UI_GameOver_Fail: return "UI_GameOver_Fail";
        case EventEnum::UI_TreasureOpen: return "UI_TreasureOpen";
        case EventEnum::UI_OpenTopRightButton: return "UI_OpenTopRightButton";
        case EventEnum::Player_ChangeNickName: return "Player_ChangeNickName";
        case EventEnum::Player_ChangeAvatar: return "Player_ChangeAvatar";
        case EventEnum::Player_StaminaChange: return "Player_StaminaChange";
        case EventEnum::Player_BuyStamina: return "Player_BuyStamina";
        case EventEnum::Player_SignIn: return "Player_SignIn";
        case EventEnum::Racing_AchieveTurn: return "Racing_AchieveTurn";
        case EventEnum::Elimination_Eliminate: return "Elimination_Eliminate";
        case EventEnum::Task_GetReward: return "Task_GetReward";
        case EventEnum::Guide_Start: return "Guide_Start";
        case EventEnum::Guide_Operation: return "Guide_Operation";
        case EventEnum::Guide_Finish: return "Guide_Finish";
    }
    // Reached for a number that matches no case, such as one cast from an integer. Callers must
    // test for null before building a std::string from the result.
    return nullptr;
}

}  // namespace GameClient
