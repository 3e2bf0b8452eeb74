// Les plus courts chemins depuis un sommet (Dijkstra), sur les sommets en usage d'un
// graphe aux poids positifs ou nuls ; -1 marque l'absence d'arc, la diagonale ne compte
// pas (une boucle n'abrege aucun chemin).
#ifndef GRAPHE_PLUS_COURTS_CHEMINS_H
#define GRAPHE_PLUS_COURTS_CHEMINS_H

#include <cstdint>

#include "struct.h"

// Les chemins trouves, sommet par sommet, en entiers assez larges pour toute somme (99
// arcs de 2^31 - 1 au plus) ; distance -1 : sommet inatteignable.
struct Chemins {
    std::int64_t distance[NB_SOMMETS_MAX];
    std::int32_t arcs[NB_SOMMETS_MAX];
    std::int32_t precedent[NB_SOMMETS_MAX];  // -1 pour le depart et l'inatteignable
};

// Le premier arc entre sommets en usage, dans l'ordre des lignes, dont le poids est
// negatif sans etre la marque -1 : faux s'il n'y en a pas.
bool Arc_de_poids_negatif(const Matrice& m, int& depart, int& arrivee);

// Depuis depart (0 <= depart < m.nb_sommets, aucun poids negatif) : pour chaque sommet,
// le chemin de plus petite distance ; a distance egale, celui de moins d'arcs ; puis le
// plus petit sommet precedent, et ainsi de suite jusqu'au depart. dij recoit les distances (2147483647 pour une distance qui ne tient pas
// sur 32 bits, -1 pour un sommet inatteignable ou hors d'usage) et les suites du depart
// a chaque sommet, bouts compris (vides si inatteignable). N'alloue rien.
void Plus_courts_chemins(const Matrice& m, int depart, Chemins& chemins, Dijkstra& dij);

#endif
