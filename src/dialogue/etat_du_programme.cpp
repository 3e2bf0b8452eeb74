#include "dialogue/etat_du_programme.h"

#include <iterator>

#include "dialogue/fonctions_annexes.h"

namespace {

constexpr const char* ENTREES[] = {
    "Charger un graphe", "Afficher le graphe charge", "Sauvegarder un graphe en .txt", "Lancer l'algorithme", "Quitter",
};

static_assert(std::size(ENTREES) == std::size(TOUCHES) - 1);

// --complet : deux entrees de plus, avant Q.
constexpr const char* ENTREES_COMPLET[] = {
    ENTREES[0], ENTREES[1], ENTREES[2], ENTREES[3], "Distances entre toutes les paires", "Etapes du dernier lancement",
    ENTREES[4],
};
static_assert(std::size(ENTREES_COMPLET) == std::size(TOUCHES_COMPLET) - 1);

}  // namespace

Programme::Programme()
    : menu("Menu principal", static_cast<int>(std::size(ENTREES)), ENTREES, TOUCHES),
      menu_complet("Menu principal", static_cast<int>(std::size(ENTREES_COMPLET)), ENTREES_COMPLET, TOUCHES_COMPLET),
      m(Matrice_vide(NB_SOMMETS_AU_DEMARRAGE)),
      dij(Dijkstra_vide()) {
    mon_fichier.reserve(LONGUEUR_REPONSE_MAX);
}
