#include <iostream>
#include <memory>
#include <new>

#include "programme.h"

int main() {
    // Toute la memoire du dialogue est prise ici, au demarrage, hors de la pile.
    std::unique_ptr<Programme> p;
    try {
        p = std::make_unique<Programme>();
    } catch (const std::bad_alloc&) {
        std::cerr << "graphe : memoire insuffisante." << std::endl;
        return 1;
    }
    const int statut = Boucle_principale(*p);
    if (statut != 0) std::cerr << "graphe : ecriture impossible sur la sortie standard." << std::endl;
    return statut;
}
