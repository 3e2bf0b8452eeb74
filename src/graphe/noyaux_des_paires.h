// Noyaux de Floyd-Warshall : l'etape d'un sommet k, pour chaque jeu d'instructions qui
// paie (noyaux_des_paires.cpp tient leur table), le portable, la reference des autres, en
// premier.
//
// Contrat commun, pour chaque rangee i < n ou ik = d[i][k] est sous SEUIL_SANS_CHEMIN,
// puis chaque j < n : x = max(ik + d[k][j], PLANCHER_DES_PAIRES) ; si x < d[i][j],
// d[i][j] = x et p[i][j] = p[k][j]. Sommes exactes sur 64 bits : les distances restent
// sous 2^62 en valeur absolue (SANS_CHEMIN et ce qui en derive). La rangee k peut etre
// celle qu'on ecrit (i == k) : chaque case n'y lit que la sienne.
//
// Un nouveau noyau : son fichier src/graphe/noyau_des_paires_<nom>.cpp, son nom dans la
// liste GRAPHE_NOYAUX_DES_PAIRES de CMakeLists.txt pour les processeurs de son jeu
// d'instructions (qui definit GRAPHE_NOYAU_DES_PAIRES_<NOM>), sa declaration et son
// entree dans la table, a son rang.
#ifndef GRAPHE_NOYAUX_DES_PAIRES_H
#define GRAPHE_NOYAUX_DES_PAIRES_H

#include <cstdint>
#include <vector>

#include "graphe/plus_courts_chemins.h"

// Sous ce plancher, une distance passe par un circuit negatif (un chemin elementaire a au
// plus 99 arcs de -2^31) : elle y est retenue, sans depasser 64 bits.
constexpr std::int64_t PLANCHER_DES_PAIRES = -(std::int64_t{1} << 50);

// La distance d'une case sans chemin pendant le calcul ; une somme qui en part reste
// au-dessus de SEUIL_SANS_CHEMIN (au plus 100 termes, chacun au-dessus du plancher).
constexpr std::int64_t SANS_CHEMIN = std::int64_t{1} << 61;
constexpr std::int64_t SEUIL_SANS_CHEMIN = std::int64_t{1} << 60;

using Distances_des_paires = std::int64_t (*)[RANGEE_DES_DISTANCES];
using Predecesseurs_des_paires = std::int32_t (*)[RANGEE_DES_PREDECESSEURS];
using Fonction_etape = void (*)(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n);

struct Noyau_des_paires {
    const char* nom;
    Fonction_etape etape;
};

// Ceux que ce processeur execute, par rang croissant : le portable d'abord.
const std::vector<Noyau_des_paires>& Noyaux_des_paires();
// Celui de plus haut rang : celui de D.
const Noyau_des_paires& Noyau_des_paires_par_defaut();

// Partout ; la reference des autres.
void Etape_portable(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n);

#endif
