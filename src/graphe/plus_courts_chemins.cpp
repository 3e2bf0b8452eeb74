#include "graphe/plus_courts_chemins.h"

#include <limits>

#include "graphe/arcs.h"
#include "graphe/noyaux_des_paires.h"

namespace {

// (distance, arcs) de a avant ceux de b.
bool Avant(std::int64_t da, std::int32_t aa, std::int64_t db, std::int32_t ab) {
    return da < db || (da == db && aa < ab);
}

}  // namespace

bool Arc_de_poids_negatif(const Matrice& m, int& depart, int& arrivee) {
    for (int i = 0; i < m.nb_sommets; ++i)
        for (int j = 0; j < m.nb_sommets; ++j)
            if (Est_arc(m, i, j) && m.matrice[i][j] < 0) {
                depart = i, arrivee = j;
                return true;
            }
    return false;
}

namespace {

// Dijkstra, poids positifs ou nuls : distance et arcs de chaque sommet. Avec suivi, le
// precedent provisoire de chaque sommet : celui qui l'a abaisse, ou, a egalite, le plus
// petit des sommets fixes qui y menent (tous le sont quand il l'est a son tour).
// Le suivi en parametre de modele : sans lui, L ne paie ni les precedents provisoires ni
// leurs comparaisons.
template <bool SUIVI>
void Dijkstra_simple(const Matrice& m, Chemins& chemins, Suivi_du_calcul* suivi) {
    const int n = m.nb_sommets;
    bool fixes[NB_SOMMETS_MAX];  // sommets dont le chemin est fixe
    bool atteint[NB_SOMMETS_MAX], change[NB_SOMMETS_MAX];
    std::int32_t precedent[NB_SOMMETS_MAX];
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) fixes[v] = change[v] = false, precedent[v] = -1;
    const Etat_du_calcul etat{n, atteint, chemins.distance, precedent, fixes, change};
    for (int numero = 1;; ++numero) {
        int u = -1;
        for (int v = 0; v < n; ++v)
            if (!fixes[v] && chemins.distance[v] >= 0 &&
                (u < 0 || Avant(chemins.distance[v], chemins.arcs[v], chemins.distance[u], chemins.arcs[u])))
                u = v;
        if (u < 0) break;
        if (SUIVI) {
            for (int v = 0; v < n; ++v) atteint[v] = chemins.distance[v] >= 0, change[v] = false;
            suivi->Fixe(numero, u, etat);
        }
        fixes[u] = true;
        for (int v = 0; v < n; ++v) {
            if (fixes[v] || !Arc_utile(m, u, v)) continue;
            const std::int64_t distance = chemins.distance[u] + m.matrice[u][v];
            const std::int32_t arcs = chemins.arcs[u] + 1;
            if (chemins.distance[v] < 0 || Avant(distance, arcs, chemins.distance[v], chemins.arcs[v])) {
                chemins.distance[v] = distance;
                chemins.arcs[v] = arcs;
                if (SUIVI) precedent[v] = u, change[v] = true;
            } else if (SUIVI && distance == chemins.distance[v] && arcs == chemins.arcs[v] && u < precedent[v]) {
                precedent[v] = u;
                change[v] = true;
            }
        }
        if (SUIVI) {
            for (int v = 0; v < n; ++v) atteint[v] = chemins.distance[v] >= 0;
            suivi->Relache(etat);
        }
    }
}

// Bellman-Ford sur les paires (distance, arcs), comparees dans cet ordre : sans circuit
// negatif, tout circuit allonge une paire, et n - 1 passes donnent pour chaque sommet la
// plus petite. Un arc qui baisse encore une distance apres elles : un circuit negatif
// l'atteint, retrouve en remontant les sommets qui ont fait baisser chaque distance en
// dernier ; tout ce qu'atteignent ces arcs est sans plus court chemin.
// Le circuit negatif que la verification a trouve en baisse (baisse, par : le sommet de la
// derniere baisse de chacun), dans chemins : n pas en arriere menent sur lui.
void Nomme_le_circuit(const Matrice& m, int baisse, const std::int32_t par[], Chemins& chemins) {
    const int n = m.nb_sommets;
    // Sur le circuit, parcouru a rebours.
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
}

// Chaque sommet qu'un sommet sans plus court chemin atteint en est un aussi.
void Marque_ce_qu_il_atteint(const Matrice& m, Chemins& chemins) {
    const int n = m.nb_sommets;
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
}

void Bellman_ford(const Matrice& m, Chemins& chemins, Suivi_du_calcul* suivi) {
    const int n = m.nb_sommets;
    bool* const atteint = chemins.atteint;
    std::int32_t par[NB_SOMMETS_MAX];  // le sommet de la derniere baisse
    // Avec suivi : le precedent provisoire (celui qui a abaisse, ou, a egalite, le plus
    // petit qui y mene) et ce que la passe a change.
    std::int32_t precedent[NB_SOMMETS_MAX];
    bool changes[NB_SOMMETS_MAX];
    for (int v = 0; v < NB_SOMMETS_MAX; ++v) par[v] = precedent[v] = -1, changes[v] = false;
    const Etat_du_calcul etat{n, atteint, chemins.distance, precedent, nullptr, changes};
    const auto egalite = [&](int u, int v, std::int64_t distance, std::int32_t arcs) {
        if (suivi && distance == chemins.distance[v] && arcs == chemins.arcs[v] && u < precedent[v])
            precedent[v] = u, changes[v] = true;
    };
    int verification = 1;  // le numero de la passe qui ne trouve plus de baisse
    for (int passe = 1; passe < n; ++passe) {
        bool baisse_vue = false;
        for (int v = 0; v < n; ++v) changes[v] = false;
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
                    par[v] = precedent[v] = u;
                    baisse_vue = changes[v] = true;
                } else {
                    egalite(u, v, distance, arcs);
                }
            }
        }
        verification = passe;
        if (!baisse_vue) break;
        verification = passe + 1;
        if (suivi) suivi->Passe(passe, false, etat);
    }
    int baisse = -1;
    for (int v = 0; v < n; ++v) changes[v] = false;
    for (int u = 0; u < n; ++u) {
        if (!atteint[u]) continue;
        for (int v = 0; v < n; ++v) {
            if (!Arc_utile(m, u, v)) continue;
            if (chemins.distance[u] + m.matrice[u][v] < chemins.distance[v]) {
                if (baisse < 0) {
                    baisse = v;
                    par[v] = u;
                }
                chemins.sans_minimum[v] = changes[v] = true;
            } else {
                egalite(u, v, chemins.distance[u] + m.matrice[u][v], chemins.arcs[u] + 1);
            }
        }
    }
    if (suivi) suivi->Passe(verification, true, etat);
    if (baisse < 0) return;
    Nomme_le_circuit(m, baisse, par, chemins);
    Marque_ce_qu_il_atteint(m, chemins);
    for (int v = 0; v < n; ++v)
        if (chemins.sans_minimum[v]) atteint[v] = false;
}

}  // namespace

namespace {

// Le Dijkstra du dialogue, lu dans chemins : distances bornees a 32 bits, suites lues de
// precedent en precedent.
void Remplit_le_dijkstra(const Chemins& chemins, Dijkstra& dij) {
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
        dij.distance[v] = static_cast<std::int32_t>(distance > plus_grand   ? plus_grand
                                                    : distance < plus_petit ? plus_petit
                                                                            : distance);
        suite.nb = chemins.arcs[v] + 1;
        int sommet = v;
        for (int k = suite.nb - 1; k >= 0; --k) {
            suite.liste[k] = sommet;
            sommet = chemins.precedent[sommet];
        }
    }
}

void Calcule(const Matrice& m, int depart, Chemins& chemins, Dijkstra* dij, Suivi_du_calcul* suivi) {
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
        Bellman_ford(m, chemins, suivi);
    } else {
        if (suivi)
            Dijkstra_simple<true>(m, chemins, suivi);
        else
            Dijkstra_simple<false>(m, chemins, nullptr);
        for (int v = 0; v < n; ++v) chemins.atteint[v] = chemins.distance[v] >= 0;
    }
    for (int v = 0; v < NB_SOMMETS_MAX; ++v)
        if (!chemins.atteint[v]) chemins.distance[v] = -1, chemins.arcs[v] = 0;
    // Le precedent de chaque sommet : le plus petit qui donne sa distance et ses arcs.
    for (int v = 0; v < n; ++v) {
        if (v == depart || !chemins.atteint[v]) continue;
        for (int p = 0; p < n; ++p) {
            if (p != v && Arc_utile(m, p, v) && chemins.atteint[p] &&
                chemins.distance[p] + m.matrice[p][v] == chemins.distance[v] &&
                chemins.arcs[p] + 1 == chemins.arcs[v]) {
                chemins.precedent[v] = p;
                break;
            }
        }
    }
    if (dij) Remplit_le_dijkstra(chemins, *dij);
}

}  // namespace

void Plus_courts_chemins(const Matrice& m, int depart, Chemins& chemins, Dijkstra& dij) {
    Calcule(m, depart, chemins, &dij, nullptr);
}

void Plus_courts_chemins_suivis(const Matrice& m, int depart, Chemins& chemins, Suivi_du_calcul& suivi) {
    Calcule(m, depart, chemins, nullptr, &suivi);
}

namespace {

// Un circuit negatif : d(k,k) < 0 ; chaque paire qu'un chemin relie en passant par k n'a
// pas de plus court chemin.
void Marque_les_circuits(int n, Toutes_les_paires& paires) {
    paires.circuit = false;
    for (int k = 0; k < n; ++k) {
        if (paires.distance[k][k] >= 0) continue;
        paires.circuit = true;
        for (int i = 0; i < n; ++i) {
            if (!paires.chemin[i][k]) continue;
            for (int j = 0; j < n; ++j)
                if (paires.chemin[k][j]) paires.sans_minimum[i][j] = true;
        }
    }
}

// Avec suivi : chaque baisse est dite, dans l'ordre de l'algorithme.
template <bool SUIVI>
void Floyd_warshall(const Matrice& m, Toutes_les_paires& paires, Suivi_des_paires* suivi) {
    const int n = m.nb_sommets;
    constexpr std::int64_t PLANCHER = PLANCHER_DES_PAIRES;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const bool arc = Arc_utile(m, i, j);
            paires.chemin[i][j] = i == j || arc;
            paires.distance[i][j] = arc ? m.matrice[i][j] : 0;
            paires.sans_minimum[i][j] = false;
            paires.precedent[i][j] = arc ? i : -1;
        }
    if (SUIVI) suivi->Depart(paires);
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < n; ++i) {
            if (!paires.chemin[i][k]) continue;
            const std::int64_t ik = paires.distance[i][k];
            for (int j = 0; j < n; ++j) {
                if (!paires.chemin[k][j]) continue;
                std::int64_t d = ik + paires.distance[k][j];
                if (d < PLANCHER) d = PLANCHER;
                if (!paires.chemin[i][j] || d < paires.distance[i][j]) {
                    if (SUIVI)
                        suivi->Change(k, i, j, paires.chemin[i][j], paires.distance[i][j], ik, paires.distance[k][j]);
                    paires.chemin[i][j] = true;
                    paires.distance[i][j] = d;
                    paires.precedent[i][j] = paires.precedent[k][j];
                }
            }
        }
        if (SUIVI) suivi->Etape(k, paires);
    }
    Marque_les_circuits(n, paires);
}

// Le meme calcul, sans suivi, une etape a la fois par noyau ; une case sans chemin y
// vaut SANS_CHEMIN (ou ce qui en derive, au-dessus de SEUIL_SANS_CHEMIN) jusqu'a la fin.
void Floyd_warshall_par_noyau(const Matrice& m, Toutes_les_paires& paires, const Noyau_des_paires& noyau) {
    const int n = m.nb_sommets;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const bool arc = Arc_utile(m, i, j);
            paires.distance[i][j] = arc ? m.matrice[i][j] : i == j ? 0 : SANS_CHEMIN;
            paires.precedent[i][j] = arc ? i : -1;
        }
    for (int k = 0; k < n; ++k) noyau.etape(paires.distance, paires.precedent, k, n);
    // Le predecesseur d'une case sans chemin est reste -1 : une baisse sans chemin n'y
    // copie que celui d'une autre case sans chemin.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const bool chemin = paires.distance[i][j] < SEUIL_SANS_CHEMIN;
            paires.chemin[i][j] = chemin;
            paires.sans_minimum[i][j] = false;
            paires.distance[i][j] = chemin ? paires.distance[i][j] : 0;
        }
    Marque_les_circuits(n, paires);
}

}  // namespace

void Distances_entre_toutes_les_paires(const Matrice& m, Toutes_les_paires& paires) {
    Floyd_warshall_par_noyau(m, paires, Noyau_des_paires_par_defaut());
}

void Distances_entre_toutes_les_paires(const Matrice& m, Toutes_les_paires& paires, const Noyau_des_paires& noyau) {
    Floyd_warshall_par_noyau(m, paires, noyau);
}

void Distances_entre_toutes_les_paires_suivies(const Matrice& m, Toutes_les_paires& paires, Suivi_des_paires& suivi) {
    Floyd_warshall<true>(m, paires, &suivi);
}
