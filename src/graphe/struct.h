// Enregistrements de taille fixe d'un graphe et d'un resultat de plus court chemin.
#ifndef GRAPHE_STRUCT_H
#define GRAPHE_STRUCT_H

#include <cstdint>

constexpr int NB_SOMMETS_MAX = 100;  // sommets numerotes de 0 a 99

// Graphe oriente value ; -1 marque l'absence d'arc.
struct Matrice {
    std::int32_t nb_sommets;
    std::int32_t matrice[NB_SOMMETS_MAX][NB_SOMMETS_MAX];
};

// Suite ordonnee de sommets ; seules les nb premieres places comptent.
struct Suite {
    std::int32_t nb;
    std::int32_t liste[NB_SOMMETS_MAX];
};

struct Dijkstra {
    std::int32_t distance[NB_SOMMETS_MAX];  // -1 tant qu'aucune distance n'est connue
    Suite suite[NB_SOMMETS_MAX];
};

// Valeurs de taille fixe, sans partie allouee a part.
static_assert(sizeof(Matrice) == sizeof(std::int32_t) * (NB_SOMMETS_MAX * NB_SOMMETS_MAX + 1));
static_assert(sizeof(Dijkstra) == sizeof(std::int32_t) * (NB_SOMMETS_MAX + NB_SOMMETS_MAX * (NB_SOMMETS_MAX + 1)));

// Matrice sans aucun arc (diagonale comprise) de nb_sommets sommets.
inline Matrice Matrice_vide(std::int32_t nb_sommets) {
    Matrice m;
    m.nb_sommets = nb_sommets;
    for (auto& ligne : m.matrice)
        for (auto& case_ : ligne) case_ = -1;
    return m;
}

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

// Distances inconnues et suites vides.
inline Dijkstra Dijkstra_vide() {
    Dijkstra d;
    for (auto& distance : d.distance) distance = -1;
    for (auto& suite : d.suite) {
        suite.nb = 0;
        for (auto& sommet : suite.liste) sommet = -1;
    }
    return d;
}

#endif
