// Les plus courts chemins a egalite : vers une arrivee, les autres chemins elementaires
// (sans sommet repete) de meme distance que celui que la regle des egalites choisit.
#ifndef GRAPHE_EGALITES_H
#define GRAPHE_EGALITES_H

#include <cstdint>
#include <string>

#include "graphe/plus_courts_chemins.h"
#include "graphe/struct.h"

// Au plus ce nombre d'autres chemins sont donnes ; les suivants sont comptes.
constexpr int EGAUX_MONTRES_MAX = 10;

// Quand des arcs de poids nul font un circuit parmi les plus courts chemins, les chemins
// elementaires se comptent un par un, sans raccourci : le compte s'arrete apres ce nombre
// d'arcs parcourus (il peut y en avoir un nombre exponentiel).
constexpr std::int64_t EGAUX_PARCOURS_MAX = 10000000;

// Un nombre de chemins : jusqu'a 2^98 entre deux sommets de 100 (chaque sous-ensemble des
// 98 autres, dans l'ordre), sur 128 bits, de quatre mots de 32 du plus faible au plus fort.
struct Nombre_de_chemins {
    std::uint32_t mots[4] = {};
};
Nombre_de_chemins Somme(const Nombre_de_chemins& a, const Nombre_de_chemins& b);
Nombre_de_chemins Moins(const Nombre_de_chemins& a, std::uint32_t b);  // a >= b
bool Plus_grand(const Nombre_de_chemins& a, std::uint32_t b);
std::string Decimal(const Nombre_de_chemins& a);

struct Chemins_egaux {
    // Les premiers autres chemins, dans l'ordre des sommets depuis le depart (le plus
    // petit sommet d'abord a chaque pas) : leurs sommets, bouts compris.
    int montres = 0;
    std::int32_t sommets[EGAUX_MONTRES_MAX][NB_SOMMETS_MAX];
    std::int32_t longueur[EGAUX_MONTRES_MAX];
    Nombre_de_chemins autres;   // tous les autres, montres compris
    bool compte_entier = true;  // faux : autres en est un minimum (EGAUX_PARCOURS_MAX atteint)
};

// Les autres plus courts chemins de depart a arrivee, ceux de chemins (Plus_courts_chemins
// sur m depuis depart). Aucun si arrivee n'a pas de plus court chemin. N'alloue rien.
void Chemins_de_meme_distance(const Matrice& m, int depart, const Chemins& chemins, int arrivee, Chemins_egaux& egaux);

#endif
