// Ce qu'est un arc dans une Matrice, et le graphe non oriente qu'on en tire.
#ifndef GRAPHE_ARCS_H
#define GRAPHE_ARCS_H

#include "graphe/struct.h"

// Un arc : une case qui ne vaut pas -1, sauf un 0 sur la diagonale (la marque d'un
// chargement).
inline bool Est_arc(const Matrice& m, int i, int j) {
    const std::int32_t poids = m.matrice[i][j];
    return poids != -1 && !(i == j && poids == 0);
}

// Un graphe non oriente tire des arcs de m : chaque arc vaut aussi dans l'autre sens.
// Faux, m inchange, si deux arcs opposes ont deux poids (i < j les nomme) : une arete
// n'en a qu'un.
inline bool Rend_non_oriente(Matrice& m, int& i, int& j) {
    for (i = 0; i < m.nb_sommets; ++i)
        for (j = i + 1; j < m.nb_sommets; ++j)
            if (m.matrice[i][j] != -1 && m.matrice[j][i] != -1 && m.matrice[i][j] != m.matrice[j][i]) return false;
    for (int a = 0; a < m.nb_sommets; ++a)
        for (int b = a + 1; b < m.nb_sommets; ++b) {
            if (m.matrice[a][b] == -1) m.matrice[a][b] = m.matrice[b][a];
            m.matrice[b][a] = m.matrice[a][b];
        }
    return true;
}

#endif
