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

namespace {

// Dijkstra, poids positifs ou nuls : distance et arcs de chaque sommet.
void Dijkstra_simple(const Matrice& m, Chemins& chemins) {
    const int n = m.nb_sommets;
    bool done[NB_SOMMETS_MAX];  // sommets dont le chemin est fixe
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) done[v] = false;
    for (;;) {
        int u = -1;
        for (int v = 0; v < n; ++v)
            if (!done[v] && chemins.distance[v] >= 0 &&
                (u < 0 || Avant(chemins.distance[v], chemins.arcs[v], chemins.distance[u], chemins.arcs[u])))
                u = v;
        if (u < 0) break;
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
}

// Un arc de u a v pour Bellman-Ford : une case autre que -1, hors d'une boucle de poids
// positif ou nul (qui n'abrege rien ; le 0 de la diagonale est la marque d'un chargement).
bool Arc_utile(const Matrice& m, int u, int v) {
    const std::int32_t poids = m.matrice[u][v];
    return poids != -1 && (u != v || poids < -1);
}

// Bellman-Ford sur les paires (distance, arcs), comparees dans cet ordre : sans circuit
// negatif, tout circuit allonge une paire, et n - 1 passes donnent pour chaque sommet la
// plus petite. Un arc qui baisse encore une distance apres elles : un circuit negatif
// l'atteint, retrouve en remontant les sommets qui ont fait baisser chaque distance en
// dernier ; tout ce qu'atteignent ces arcs est sans plus court chemin.
void Bellman_ford(const Matrice& m, Chemins& chemins) {
    const int n = m.nb_sommets;
    bool* const atteint = chemins.atteint;
    std::int32_t par[NB_SOMMETS_MAX];  // le sommet de la derniere baisse
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) par[v] = -1;
    for (int passe = 1; passe < n; ++passe) {
        bool change = false;
        for (int u = 0; u < n; ++u) {
            if (!atteint[u]) continue;
            for (int v = 0; v < n; ++v) {
                if (!Arc_utile(m, u, v)) continue;
                const std::int64_t distance = chemins.distance[u] + m.matrice[u][v];
                const std::int32_t arcs = chemins.arcs[u] + 1;
                if (!atteint[v] || Avant(distance, arcs, chemins.distance[v], chemins.arcs[v])) {
                    atteint[v] = true;
                    chemins.distance[v] = distance;
                    chemins.arcs[v] = arcs;
                    par[v] = u;
                    change = true;
                }
            }
        }
        if (!change) break;
    }
    int baisse = -1;
    for (int u = 0; u < n; ++u) {
        if (!atteint[u]) continue;
        for (int v = 0; v < n; ++v)
            if (Arc_utile(m, u, v) && chemins.distance[u] + m.matrice[u][v] < chemins.distance[v]) {
                if (baisse < 0) {
                    baisse = v;
                    par[v] = u;
                }
                chemins.sans_minimum[v] = true;
            }
    }
    if (baisse < 0) return;
    // n pas en arriere depuis le sommet qui baisse encore : sur le circuit, parcouru a
    // rebours.
    int x = baisse;
    for (int k = 0; k < n; ++k) x = par[x];
    std::int32_t a_rebours[NB_SOMMETS_MAX];
    int longueur = 0;
    std::int64_t poids = 0;
    for (int y = x;;) {
        const int avant = par[y];
        a_rebours[longueur++] = y;
        poids += m.matrice[avant][y];
        y = avant;
        if (y == x) break;
    }
    // Dans l'ordre des arcs, a partir du plus petit sommet.
    int premier = 0;
    for (int k = 1; k < longueur; ++k)
        if (a_rebours[k] < a_rebours[premier]) premier = k;
    for (int k = 0; k < longueur; ++k) chemins.circuit[k] = a_rebours[((premier - k) % longueur + longueur) % longueur];
    chemins.longueur_du_circuit = longueur;
    chemins.poids_du_circuit = poids;
    int pile[NB_SOMMETS_MAX], haut = 0;
    for (int v = 0; v < n; ++v)
        if (chemins.sans_minimum[v]) pile[haut++] = v;
    while (haut > 0) {
        const int u = pile[--haut];
        for (int v = 0; v < n; ++v)
            if (Arc_utile(m, u, v) && !chemins.sans_minimum[v]) {
                chemins.sans_minimum[v] = true;
                pile[haut++] = v;
            }
    }
    for (int v = 0; v < n; ++v)
        if (chemins.sans_minimum[v]) atteint[v] = false;
}

}  // namespace

void Plus_courts_chemins(const Matrice& m, int depart, Chemins& chemins, Dijkstra& dij) {
    const int n = m.nb_sommets;
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) {
        chemins.atteint[v] = false;
        chemins.distance[v] = -1;
        chemins.arcs[v] = 0;
        chemins.precedent[v] = -1;
        chemins.sans_minimum[v] = false;
    }
    chemins.longueur_du_circuit = 0;
    chemins.poids_du_circuit = 0;
    chemins.atteint[depart] = true;
    chemins.distance[depart] = 0;
    int i, j;
    chemins.bellman_ford = Arc_de_poids_negatif(m, i, j);
    if (chemins.bellman_ford) {
        Bellman_ford(m, chemins);
    } else {
        Dijkstra_simple(m, chemins);
        for (int v = 0; v < n; ++v) chemins.atteint[v] = chemins.distance[v] >= 0;
    }
    for (int v = 0; v < NB_SOMMETS_MAX; ++v)
        if (!chemins.atteint[v]) chemins.distance[v] = -1, chemins.arcs[v] = 0;
    // Le precedent de chaque sommet : le plus petit qui donne sa distance et ses arcs.
    for (int v = 0; v < n; ++v) {
        if (v == depart || !chemins.atteint[v]) continue;
        for (int p = 0; p < n; ++p) {
            const std::int32_t poids = m.matrice[p][v];
            if (p != v && poids != -1 && chemins.atteint[p] && chemins.distance[p] + poids == chemins.distance[v] &&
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
        if (!chemins.atteint[v]) {
            dij.distance[v] = -1;
            suite.nb = 0;
            continue;
        }
        constexpr std::int64_t plus_grand = std::numeric_limits<std::int32_t>::max();
        constexpr std::int64_t plus_petit = std::numeric_limits<std::int32_t>::min();
        dij.distance[v] = static_cast<std::int32_t>(distance > plus_grand ? plus_grand : distance < plus_petit ? plus_petit : distance);
        suite.nb = chemins.arcs[v] + 1;
        int sommet = v;
        for (int k = suite.nb - 1; k >= 0; --k) {
            suite.liste[k] = sommet;
            sommet = chemins.precedent[sommet];
        }
    }
}
