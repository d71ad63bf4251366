#pragma once
// The board gallery: every board and dialog the game has, each brought up over sample data (the
// built game data, a race laid out by hand), for a picture of it (`vantor --boards DIR`,
// scripts/screenshot --boards) and for the drawn board tests. The run is on the fixed-step clock,
// so each picture is the same every time.
//
// A new board joins with one line in `GalleryBoards()` (BoardGallery.cpp): its picture's name and
// the function that opens it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GameClient {
class ChampionshipInfo;
}

namespace App {

struct GalleryBoard {
    std::string name;            // the picture: DIR/<name>.png
    std::function<void()> show;  // opens the board; the UI is fresh before it
    bool tv = false;             // drawn in TV mode (the remote's focus frame on boards with a focus root)
    bool portrait = false;       // also drawn on a phone held upright (1080×1920)
};

// The boards in gallery order.
const std::vector<GalleryBoard>& GalleryBoards();

// Brings `board` up: a fresh UI root (what the last board left is gone), its sample data, then
// frames on until its tweens and delayed panels have settled. The client must have entered the game
// and the clock be the fixed-step one.
void ShowGalleryBoard(const GalleryBoard& board);
// Takes the last board down again (its UI and its hand-made race).
void ClearGalleryBoard();

// The championship a game server would list, put in the championship module's list (the gallery's
// and the booted game's tests' sample); none without the module.
std::shared_ptr<GameClient::ChampionshipInfo> SampleChampionship();

// What the gallery waits after a board opened, in seconds of the fixed-step clock: the result panel
// opens after a second and counts its coins for a few more.
constexpr double kGallerySettleSeconds = 4.0;

}  // namespace App
