// The game's executable. Headless is the only mode until the window back end exists.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
    }
    std::printf("vantor: %s start, nothing to run yet\n", headless ? "headless" : "windowed");
    return 0;
}
