#include <cstdio>

int main() {
    std::fputs("knobix3: the main window is not built yet; nothing to play.\n", stderr);
    return 1;
}
