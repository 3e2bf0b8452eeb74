#include <cstdio>
#include <cstdlib>

#include "terminal/console.h"

void Memoire_epuisee() {
    std::fflush(stdout);
    // std::_Exit ne passe pas par atexit.
    Rend_la_console();
    std::fputs("graphe : memoire insuffisante.\n", stderr);
    std::_Exit(1);
}
