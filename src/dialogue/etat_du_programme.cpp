/*
 * Builds the state the dialogue starts from: both menus, taken from the entry tables, and a graph
 * without arcs.
 */
#include "dialogue/etat_du_programme.h"

#include <vector>

#include "dialogue/entrees.h"
#include "dialogue/fonctions_annexes.h"

namespace {

Menu Menu_principal(Entrees entrees) {
    std::vector<const char*> textes;
    for (const Entree& e : entrees) textes.push_back(e.texte);
    // The string from Touches is a temporary; it lives until the constructor has copied it.
    return Menu("Menu principal", entrees.nombre, textes.data(), Touches(entrees).c_str());
}

}  // namespace

Programme::Programme()
    : menu(Menu_principal(Entrees_sans_option())),
      menu_complet(Menu_principal(Entrees_completes())),
      m(Matrice_vide(NB_SOMMETS_AU_DEMARRAGE)),
      dij(Dijkstra_vide()) {
    mon_fichier.reserve(LONGUEUR_REPONSE_MAX);
}
