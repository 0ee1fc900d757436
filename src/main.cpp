#include <cstdio>

int main(int, char**) {
    std::fprintf(stderr, "torvek: nothing to run yet\n");
    return 0;
}
