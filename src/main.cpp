#include <iostream>

#include "programme.h"

int main() {
    Programme p;
    const int statut = Boucle_principale(p);
    if (statut != 0) std::cerr << "graphe : ecriture impossible sur la sortie standard." << std::endl;
    return statut;
}
