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
