// Ce qu'est un arc dans une Matrice, et le graphe non oriente qu'on en tire.
#ifndef GRAPHE_ARCS_H
#define GRAPHE_ARCS_H

#include <bitset>

#include "graphe/struct.h"

// Les cases d'une Matrice (i * NB_SOMMETS_MAX + j) qu'un chargement a laissees a -1 par un
// triplet de poids -1 : le fichier y a ecrit "aucun arc".
using Cases_a_moins_un = std::bitset<NB_SOMMETS_MAX * NB_SOMMETS_MAX>;
inline bool Retiree(const Cases_a_moins_un& cases, const Matrice& m, int i, int j) {
    return m.matrice[i][j] == -1 && cases.test(static_cast<std::size_t>(i * NB_SOMMETS_MAX + j));
}

// Un arc : une case qui ne vaut pas -1, sauf un 0 sur la diagonale (la marque d'un
// chargement).
inline bool Est_arc(const Matrice& m, int i, int j) {
    const std::int32_t poids = m.matrice[i][j];
    return poids != -1 && !(i == j && poids == 0);
}

// Un arc qui peut abreger un chemin : un arc (Est_arc), sauf une boucle de poids positif
// ou nul. Ecrit sur le poids seul, en deux comparaisons : la boucle interne des calculs.
inline bool Arc_utile(const Matrice& m, int u, int v) {
    const std::int32_t poids = m.matrice[u][v];
    return poids != -1 && (u != v || poids < -1);
}

// Les arcs entre les sommets en usage ; les aretes, chaque paire d'arcs opposes (ou la
// boucle) comptee une fois, d'un graphe que Rend_non_oriente a rendu symetrique.
inline int Nombre_d_arcs(const Matrice& m) {
    int arcs = 0;
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = 0; j < m.nb_sommets; ++j) arcs += Est_arc(m, i, j);
    return arcs;
}
inline int Nombre_d_aretes(const Matrice& m) {
    int aretes = 0;
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = i; j < m.nb_sommets; ++j) aretes += Est_arc(m, i, j);
    return aretes;
}

// Un graphe non oriente tire des arcs de m : chaque arc vaut aussi dans l'autre sens.
// Faux, m inchange, si deux arcs opposes ont deux poids (i < j les nomme) : une arete
// n'en a qu'un, et "aucun arc" (un triplet de poids -1, dans retirees) en est un.
inline bool Rend_non_oriente(Matrice& m, const Cases_a_moins_un& retirees, int& i, int& j) {
    for (i = 0; i < m.nb_sommets; ++i)
        for (j = i + 1; j < m.nb_sommets; ++j) {
            const std::int32_t aller = m.matrice[i][j], retour = m.matrice[j][i];
            if (aller != -1 && retour != -1 && aller != retour) return false;
            if ((aller != -1 && Retiree(retirees, m, j, i)) || (retour != -1 && Retiree(retirees, m, i, j)))
                return false;
        }
    for (int a = 0; a < m.nb_sommets; ++a)
        for (int b = a + 1; b < m.nb_sommets; ++b) {
            if (m.matrice[a][b] == -1) m.matrice[a][b] = m.matrice[b][a];
            m.matrice[b][a] = m.matrice[a][b];
        }
    return true;
}

#endif
