/*
 * Finds shortest paths from one vertex on a weight matrix, picking the next vertex by a linear
 * scan rather than a heap. Distances and arc counts settle first in chemins; predecessors are
 * derived from them, and the vertex lists in dij are then rebuilt from those predecessors. The
 * search skips every negative cell as a missing arc, so other negative weights have to be ruled
 * out beforehand.
 */
#include "plus_courts_chemins.h"

#include <limits>

namespace {

// (distance, arcs) de a avant ceux de b.
bool Avant(std::int64_t da, std::int32_t aa, std::int64_t db, std::int32_t ab) {
    return da < db || (da == db && aa < ab);
}

}  // namespace

// depart and arrivee keep their old values when the result is false.
bool Arc_de_poids_negatif(const Matrice& m, int& depart, int& arrivee) {
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = 0; j < m.nb_sommets; ++j)
            if (m.matrice[i][j] < -1) {
                depart = i, arrivee = j;
                return true;
            }
    return false;
}

void Plus_courts_chemins(const Matrice& m, int depart, Chemins& chemins, Dijkstra& dij) {
    const int n = m.nb_sommets;
    bool done[NB_SOMMETS_MAX];  // sommets dont le chemin est fixe
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) {
        chemins.distance[v] = -1;
        chemins.arcs[v] = 0;
        chemins.precedent[v] = -1;
        done[v] = false;
    }
    chemins.distance[depart] = 0;
    for (;;) {
        int u = -1;
        for (int v = 0; v < n; ++v)
            if (!done[v] && chemins.distance[v] >= 0 &&
                (u < 0 || Avant(chemins.distance[v], chemins.arcs[v], chemins.distance[u], chemins.arcs[u])))
                u = v;
        if (u < 0) break;
        // An arc adds 1 to the arc count even when its weight is 0, so the pair (distance, arcs)
        // strictly grows along a path and a vertex fixed here cannot be improved later.
        done[u] = true;
        for (int v = 0; v < n; ++v) {
            const std::int32_t poids = m.matrice[u][v];
            if (v == u || poids < 0 || done[v]) continue;
            const std::int64_t distance = chemins.distance[u] + poids;
            const std::int32_t arcs = chemins.arcs[u] + 1;
            if (chemins.distance[v] < 0 || Avant(distance, arcs, chemins.distance[v], chemins.arcs[v])) {
                chemins.distance[v] = distance;
                chemins.arcs[v] = arcs;
            }
        }
    }
    // Le precedent de chaque sommet : le plus petit qui donne sa distance et ses arcs.
    for (int v = 0; v < n; ++v) {
        if (v == depart || chemins.distance[v] < 0) continue;
        // Requiring exactly one arc fewer keeps the walk back out of zero-weight cycles.
        for (int p = 0; p < n; ++p) {
            const std::int32_t poids = m.matrice[p][v];
            if (p != v && poids >= 0 && chemins.distance[p] >= 0 && chemins.distance[p] + poids == chemins.distance[v] &&
                chemins.arcs[p] + 1 == chemins.arcs[v]) {
                chemins.precedent[v] = p;
                break;
            }
        }
    }
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) {
        Suite& suite = dij.suite[v];
        for (auto& sommet : suite.liste) sommet = -1;
        const std::int64_t distance = chemins.distance[v];
        if (distance < 0) {
            dij.distance[v] = -1;
            suite.nb = 0;
            continue;
        }
        constexpr std::int64_t plus_grand = std::numeric_limits<std::int32_t>::max();
        dij.distance[v] = static_cast<std::int32_t>(distance < plus_grand ? distance : plus_grand);
        suite.nb = chemins.arcs[v] + 1;
        int sommet = v;
        // Filled from the end: with arcs[v] = 2, slots 2, 1 and 0 receive v, its predecessor and
        // depart. The last step loads the -1 of depart, which is not used as an index since the
        // loop ends there.
        for (int k = suite.nb - 1; k >= 0; --k) {
            suite.liste[k] = sommet;
            sommet = chemins.precedent[sommet];
        }
    }
}
