#include <iostream>
#include <memory>
#include <new>

#include "arguments.h"
#include "console.h"
#include "programme.h"

int main(int argc, char* argv[]) {
    const int arguments = Traite_arguments(argc - 1, argv + 1, std::cout, std::cerr);
    if (arguments >= 0) {
        if (arguments == 1) std::cerr << "graphe : ecriture impossible sur la sortie standard." << std::endl;
        return arguments;
    }
    // Toute la memoire du dialogue est prise ici, au demarrage, hors de la pile.
    std::unique_ptr<Programme> p;
    try {
        p = std::make_unique<Programme>();
    } catch (const std::bad_alloc&) {
        std::cerr << "graphe : memoire insuffisante." << std::endl;
        return 1;
    }
    Prepare_console(std::cin);
    const int statut = Boucle_principale(*p);
    if (statut != 0) std::cerr << "graphe : ecriture impossible sur la sortie standard." << std::endl;
    return statut;
}
