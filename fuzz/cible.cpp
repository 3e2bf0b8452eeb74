// Cible libFuzzer : VERIFICATION (voir verifications.h) sur chaque entree ; une faute
// est ecrite puis arrete le fuzzing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "verifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string faute = VERIFICATION(std::string(reinterpret_cast<const char*>(donnees), taille));
    if (!faute.empty()) {
        std::fprintf(stderr, "faute : %s\n", faute.c_str());
        std::abort();
    }
    return 0;
}
