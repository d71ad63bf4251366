#pragma once
// The game's composition root: every library that answers a lower library's seams installs them
// here, in this order (each owner after the libraries it builds on). `main` calls it before the
// first scene loads; the composition test calls the same function.
namespace App {

void Compose();

}  // namespace App
