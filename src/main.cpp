#include <iostream>
#include <memory>
#include <new>

#include "dialogue/arguments.h"
#include "dialogue/dialogues.h"
#include "dialogue/programme.h"
#include "terminal/console.h"

namespace {

// Le statut d'une sortie standard en echec, dit sur la sortie d'erreur.
int Signale_sortie_en_echec() {
    std::cerr << "graphe : ecriture impossible sur la sortie standard." << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    std::set_new_handler(Memoire_epuisee);
    bool complet, non_oriente;
    const char* fichier;
    const int arguments = Traite_arguments(argc - 1, argv + 1, std::cout, std::cerr, complet, fichier, non_oriente);
    if (arguments >= 0) return arguments == 1 ? Signale_sortie_en_echec() : arguments;
    // Les enregistrements du dialogue, pris ici au demarrage, hors de la pile.
    const auto p = std::make_unique<Programme>();
    p->complet = complet;
    p->non_oriente = non_oriente;
    p->largeur_de_l_ecran = Largeur_de_la_sortie;
    Prepare_console(std::cin, std::cout);
    if (fichier) Charge_et_dit(*p, fichier, std::cout);
    if (Boucle_principale(*p) != 0) return Signale_sortie_en_echec();
    // La fin de l'entree est un arret normal ; une lecture en echec ne l'est pas.
    if (Entree_en_echec()) {
        std::cerr << "graphe : lecture impossible sur l'entree standard." << std::endl;
        return 1;
    }
    return 0;
}
