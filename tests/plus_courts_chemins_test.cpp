// Les plus courts chemins face a une reference ecrite a part (Bellman-Ford sur les chemins
// entiers, avec la regle des egalites), et sur des cas faits a la main.
#include "graphe/plus_courts_chemins.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "aides.h"
#include "graphe/format.h"
#include "graphe/representations.h"
#include "verifications.h"

namespace {

// Checks the shortest paths in three ways: small graphs whose printed lines are known, direct
// looks at the Dijkstra record and at the search for a negative arc, and 400 random graphs
// compared with a separate reference. The hand-made graphs come from Graphe, which takes arcs as
// {from, to, weight} and writes them after the zeros of the diagonal, so a loop in the list
// replaces the 0. The random test fills its matrix itself.
Matrice Graphe(int n, const std::vector<std::vector<std::int32_t>>& arcs) {
    Matrice m = Matrice_vide(n);
    for (int i = 0; i < n; ++i) m.matrice[i][i] = 0;
    for (const auto& a : arcs) m.matrice[a[0]][a[1]] = a[2];
    return m;
}

TEST(PlusCourtsChemins, CasALaMain) {
    struct Cas {
        const char* nom;
        Matrice m;
        int depart;
        std::string lignes;
    };
    Matrice tous = Graphe(100, {});
    // The middle vertex cancels out: i to k to j costs 2000 + i - j, exactly 1000 more than the
    // direct arc, so no tie can arise.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            if (i != j) tous.matrice[i][j] = 1000 + i - j;
    Matrice hors = Graphe(3, {{0, 1, 5}});
    hors.matrice[1][50] = 1;  // hors d'usage : ignore
    hors.matrice[50][2] = 1;
    // With 3 vertices, column 3 is the first one out of use: a bound one too far would meet this
    // arc of weight 0.
    hors.matrice[0][3] = 0;
    // The whole text is compared, so the choice between equal paths counts too. In the case "et
    // ainsi de suite", vertex 5 is at distance 3 by three paths of three arcs: precedent 3 beats
    // 4, then at vertex 3 precedent 1 beats 2, which gives 0 -> 1 -> 3 -> 5.
    const Cas cas[] = {
        {"un sommet inatteignable", Graphe(3, {{0, 1, 4}}), 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 4 (0 -> 1)\nDistance de 0 a 2 : aucun chemin\n"},
        {"arcs de poids nul et un cycle nul", Graphe(3, {{0, 1, 0}, {1, 0, 0}, {1, 2, 0}}), 1,
         "Distance de 1 a 0 : 0 (1 -> 0)\nDistance de 1 a 1 : 0 (1)\nDistance de 1 a 2 : 0 (1 -> 2)\n"},
        {"une boucle ne compte pas", Graphe(2, {{0, 0, 5}, {0, 1, 3}}), 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 3 (0 -> 1)\n"},
        // Le chemin de trois arcs est trouve le premier (par 2, de distance 0).
        {"a distance egale, le moins d'arcs", Graphe(5, {{0, 1, 0}, {1, 2, 0}, {2, 3, 2}, {0, 4, 1}, {4, 3, 1}}), 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 0 (0 -> 1)\nDistance de 0 a 2 : 0 (0 -> 1 -> 2)\n"
         "Distance de 0 a 3 : 2 (0 -> 4 -> 3)\nDistance de 0 a 4 : 1 (0 -> 4)\n"},
        {"puis le plus petit precedent", Graphe(4, {{0, 2, 1}, {0, 1, 1}, {2, 3, 1}, {1, 3, 1}}), 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 1 (0 -> 1)\nDistance de 0 a 2 : 1 (0 -> 2)\n"
         "Distance de 0 a 3 : 2 (0 -> 1 -> 3)\n"},
        {"et ainsi de suite jusqu'au depart",
         Graphe(6, {{0, 2, 1}, {0, 1, 1}, {1, 3, 1}, {2, 4, 1}, {3, 5, 1}, {4, 5, 1}, {2, 3, 1}}), 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 1 (0 -> 1)\nDistance de 0 a 2 : 1 (0 -> 2)\n"
         "Distance de 0 a 3 : 2 (0 -> 1 -> 3)\nDistance de 0 a 4 : 2 (0 -> 2 -> 4)\nDistance de 0 a 5 : 3 (0 -> 1 -> 3 -> 5)\n"},
        {"une somme au-dela de 2^31 - 1", Graphe(3, {{0, 1, 2147483647}, {1, 2, 2147483647}}), 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 2147483647 (0 -> 1)\nDistance de 0 a 2 : 4294967294 (0 -> 1 -> 2)\n"},
        {"un seul sommet", Graphe(1, {}), 0, "Distance de 0 a 0 : 0 (0)\n"},
        {"les cases hors d'usage ignorees", hors, 0,
         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 5 (0 -> 1)\nDistance de 0 a 2 : aucun chemin\n"},
    };
    for (const Cas& c : cas) EXPECT_EQ(Chemins_du_programme(c.m, c.depart), c.lignes) << c.nom;

    // 100 sommets, tous relies : l'arc direct 1000 + i - j bat tout detour (>= 1802).
    const std::string lignes = Chemins_du_programme(tous, 99);
    // From 99 to 0 the direct arc weighs 1000 + 99 - 0 = 1099.
    EXPECT_NE(lignes.find("Distance de 99 a 0 : 1099 (99 -> 0)\n"), std::string::npos);
    EXPECT_NE(lignes.find("Distance de 99 a 98 : 1001 (99 -> 98)\n"), std::string::npos);
}

TEST(PlusCourtsChemins, LeRecordDijkstra) {
    Chemins chemins;
    Dijkstra dij = Dijkstra_vide();
    Plus_courts_chemins(Graphe(4, {{1, 0, 2147483647}, {0, 2, 2147483647}}), 1, chemins, dij);
    EXPECT_EQ(dij.distance[1], 0);
    // This distance is exactly 2147483647, while the one to vertex 2 is cut down to it: in the
    // record both look alike, and only chemins tells them apart.
    EXPECT_EQ(dij.distance[0], 2147483647);
    EXPECT_EQ(dij.distance[2], 2147483647) << "une distance de plus de 32 bits tient au plus grand entier";
    EXPECT_EQ(chemins.distance[2], 4294967294);
    EXPECT_EQ(dij.distance[3], -1);
    EXPECT_EQ(dij.distance[4], -1) << "hors d'usage";
    EXPECT_EQ(dij.suite[2].nb, 3);
    // The list runs from the start to the vertex, here 1, 0, 2, with -1 after the last of its nb
    // entries.
    EXPECT_EQ(dij.suite[2].liste[0], 1);
    EXPECT_EQ(dij.suite[2].liste[2], 2);
    EXPECT_EQ(dij.suite[2].liste[3], -1);
    EXPECT_EQ(dij.suite[3].nb, 0);
    EXPECT_EQ(dij.suite[1].nb, 1);
}

TEST(PlusCourtsChemins, ArcDePoidsNegatif) {
    int i = -1, j = -1;
    // A weight of -1 stands for an absent arc, so it must not be reported as negative.
    EXPECT_FALSE(Arc_de_poids_negatif(Graphe(3, {{0, 1, 0}, {1, 2, -1}}), i, j));
    Matrice m = Graphe(3, {{2, 0, -5}, {1, 2, -3}});
    m.matrice[5][0] = -9;  // hors d'usage
    ASSERT_TRUE(Arc_de_poids_negatif(m, i, j));
    // Rows are searched in order: (1, 2) comes out before (2, 0), though the latter is listed
    // first and weighs less.
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 2);
    ASSERT_TRUE(Arc_de_poids_negatif(Graphe(2, {{1, 1, -2}}), i, j)) << "une boucle negative aussi";
}

TEST(PlusCourtsChemins, CommeLaReferenceSurDesGraphesAuHasard) {
    std::mt19937 hasard(31415);
    for (int essai = 0; essai < 400; ++essai) {
        const int n = 1 + static_cast<int>(hasard() % 100);
        Matrice m = Matrice_vide(n);
        const int densite = 1 + static_cast<int>(hasard() % 100);
        // The loops cover the full matrix, not just n: cells out of use receive weights too, and
        // both sides must ignore them.
        for (int i = 0; i < NB_SOMMETS_MAX; ++i)
            for (int j = 0; j < NB_SOMMETS_MAX; ++j) {
                if (static_cast<int>(hasard() % 100) >= densite) continue;
                // Des zeros, de petits poids (beaucoup d'egalites), de tres grands.
                switch (hasard() % 4) {
                    case 0: m.matrice[i][j] = 0; break;
                    case 1: m.matrice[i][j] = static_cast<std::int32_t>(hasard() % 3); break;
                    // The remainder is at most 2147483647, so the cast to 32 signed bits never
                    // gives a negative weight.
                    case 2: m.matrice[i][j] = static_cast<std::int32_t>(hasard() % 2147483648u); break;
                    default: m.matrice[i][j] = 2147483647 - static_cast<std::int32_t>(hasard() % 2); break;
                }
            }
        const int depart = static_cast<int>(hasard() % static_cast<unsigned>(n));
        ASSERT_EQ(Chemins_du_programme(m, depart), Chemins_de_reference(m, depart)) << "essai " << essai << ", " << n << " sommets";
    }
}

// Les chemins d'un graphe a poids negatifs selon une reference ecrite a part, par force
// brute (n <= 7) : chaque circuit elementaire, chaque chemin elementaire depuis le depart.
// Un sommet qu'atteint un circuit negatif lui-meme atteint depuis le depart n'a pas de
// plus court chemin ; les autres ont le meilleur chemin elementaire (distance, arcs, puis
// precedents en remontant), aucun autre chemin ne pouvant faire mieux.
struct Reference_brute {
    std::vector<bool> sans_minimum;
    std::vector<std::vector<int>> chemin;  // vide : aucun chemin
    std::vector<std::int64_t> distance;
    bool circuit = false;
};

bool Arc_de(const Matrice& m, int u, int v) { return m.matrice[u][v] != -1 && (u != v || m.matrice[u][v] < -1); }

Reference_brute Par_force_brute(const Matrice& m, int depart) {
    const int n = m.nb_sommets;
    Reference_brute r;
    r.sans_minimum.assign(static_cast<std::size_t>(n), false);
    r.chemin.assign(static_cast<std::size_t>(n), {});
    r.distance.assign(static_cast<std::size_t>(n), 0);
    // Ce que chaque sommet atteint (lui compris).
    std::vector<std::vector<bool>> atteint(static_cast<std::size_t>(n), std::vector<bool>(static_cast<std::size_t>(n)));
    for (int s = 0; s < n; ++s) {
        std::vector<int> pile = {s};
        atteint[s][s] = true;
        while (!pile.empty()) {
            const int u = pile.back();
            pile.pop_back();
            for (int v = 0; v < n; ++v)
                if (Arc_de(m, u, v) && !atteint[s][v]) atteint[s][v] = true, pile.push_back(v);
        }
    }
    // Les circuits elementaires, chacun depuis son plus petit sommet.
    std::vector<int> chemin;
    std::vector<bool> dedans(static_cast<std::size_t>(n));
    std::function<void(int, int, std::int64_t)> circuits = [&](int debut, int u, std::int64_t poids) {
        for (int v = debut; v < n; ++v) {
            if (!Arc_de(m, u, v)) continue;
            if (v == debut) {
                if (poids + m.matrice[u][v] < 0 && atteint[depart][debut]) {
                    r.circuit = true;
                    for (int x = 0; x < n; ++x)
                        if (atteint[debut][x]) r.sans_minimum[x] = true;
                }
                continue;
            }
            if (dedans[v]) continue;
            dedans[v] = true;
            circuits(debut, v, poids + m.matrice[u][v]);
            dedans[v] = false;
        }
    };
    for (int debut = 0; debut < n; ++debut) {
        dedans.assign(static_cast<std::size_t>(n), false);
        dedans[debut] = true;
        circuits(debut, debut, 0);
    }
    const auto meilleur = [](std::int64_t da, const std::vector<int>& a, std::int64_t db, const std::vector<int>& b) {
        if (b.empty()) return true;
        if (da != db) return da < db;
        if (a.size() != b.size()) return a.size() < b.size();
        return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    };
    dedans.assign(static_cast<std::size_t>(n), false);
    chemin = {depart};
    dedans[depart] = true;
    std::function<void(int, std::int64_t)> chemins = [&](int u, std::int64_t d) {
        if (meilleur(d, chemin, r.distance[u], r.chemin[u])) r.chemin[u] = chemin, r.distance[u] = d;
        for (int v = 0; v < n; ++v) {
            if (v == u || !Arc_de(m, u, v) || dedans[v]) continue;
            dedans[v] = true;
            chemin.push_back(v);
            chemins(v, d + m.matrice[u][v]);
            chemin.pop_back();
            dedans[v] = false;
        }
    };
    chemins(depart, 0);
    return r;
}

// "" si le circuit que le programme a nomme en est un du graphe : elementaire, de
// poids negatif tel qu'il le dit, atteint depuis le depart, son plus petit sommet
// d'abord ; sinon ce qui ne va pas.
std::string Circuit_valide(const Matrice& m, int depart, const Chemins& c) {
    const int l = c.longueur_du_circuit;
    if (l <= 0) return "aucun circuit nomme";
    std::int64_t poids = 0;
    std::vector<bool> vu(static_cast<std::size_t>(m.nb_sommets));
    for (int k = 0; k < l; ++k) {
        const int u = c.circuit[k], v = c.circuit[(k + 1) % l];
        if (u < 0 || u >= m.nb_sommets || vu[u]) return "sommet " + std::to_string(u) + " hors du graphe ou repete";
        vu[u] = true;
        if (!Arc_de(m, u, v)) return "pas d'arc de " + std::to_string(u) + " a " + std::to_string(v);
        poids += m.matrice[u][v];
        if (c.circuit[k] < c.circuit[0]) return "le plus petit sommet n'est pas le premier";
    }
    if (poids != c.poids_du_circuit || poids >= 0) return "poids " + std::to_string(poids) + ", dit " + std::to_string(c.poids_du_circuit);
    // Atteint depuis le depart : un de ses sommets l'est.
    std::vector<bool> atteint(static_cast<std::size_t>(m.nb_sommets));
    std::vector<int> pile = {depart};
    atteint[depart] = true;
    while (!pile.empty()) {
        const int u = pile.back();
        pile.pop_back();
        for (int v = 0; v < m.nb_sommets; ++v)
            if (Arc_de(m, u, v) && !atteint[v]) atteint[v] = true, pile.push_back(v);
    }
    return atteint[c.circuit[0]] ? "" : "circuit hors d'atteinte du depart";
}

// "" si les chemins du programme sont ceux de la reference brute ; sinon le premier ecart.
std::string Ecart_a_la_force_brute(const Matrice& m, int depart) {
    static Chemins c;
    static Dijkstra dij;
    Plus_courts_chemins(m, depart, c, dij);
    const Reference_brute r = Par_force_brute(m, depart);
    if (r.circuit != (c.longueur_du_circuit > 0)) return r.circuit ? "circuit non vu" : "circuit de trop";
    if (r.circuit) {
        const std::string faute = Circuit_valide(m, depart, c);
        if (!faute.empty()) return faute;
    }
    for (int v = 0; v < m.nb_sommets; ++v) {
        const std::string sommet = "sommet " + std::to_string(v) + " : ";
        if (r.sans_minimum[v] != c.sans_minimum[v]) return sommet + "sans plus court chemin pour un seul des deux";
        if (r.sans_minimum[v]) continue;
        const auto& attendu = r.chemin[v];
        if (attendu.empty() != !c.atteint[v]) return sommet + "atteint pour un seul des deux";
        if (attendu.empty()) continue;
        if (c.distance[v] != r.distance[v]) return sommet + "distance " + std::to_string(c.distance[v]) + " au lieu de " + std::to_string(r.distance[v]);
        const Suite& suite = dij.suite[v];
        if (suite.nb != static_cast<int>(attendu.size())) return sommet + "chemin de " + std::to_string(suite.nb) + " sommets";
        for (int k = 0; k < suite.nb; ++k)
            if (suite.liste[k] != attendu[static_cast<std::size_t>(k)]) return sommet + "autre chemin a egalite";
    }
    return "";
}

// Le graphe de manuel de Bellman-Ford (s, t, x, y, z = 0 a 4), aux distances connues
// 0, 2, 4, 7, -2 ; puis le meme avec z -> s de poids -6 : des circuits negatifs, dont
// s -> t -> z -> s (6 - 4 - 6), et plus aucun plus court chemin.
TEST(PlusCourtsChemins, PoidsNegatifsDuManuel) {
    const std::vector<std::vector<std::int32_t>> arcs = {{0, 1, 6}, {0, 3, 7}, {1, 2, 5}, {1, 3, 8}, {1, 4, -4},
                                                         {2, 1, -2}, {3, 2, -3}, {3, 4, 9}, {4, 0, 2}, {4, 2, 7}};
    EXPECT_EQ(Chemins_du_programme(Graphe(5, arcs), 0),
              "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 2 (0 -> 3 -> 2 -> 1)\nDistance de 0 a 2 : 4 (0 -> 3 -> 2)\n"
              "Distance de 0 a 3 : 7 (0 -> 3)\nDistance de 0 a 4 : -2 (0 -> 3 -> 2 -> 1 -> 4)\n");
    Matrice circuit = Graphe(5, arcs);
    circuit.matrice[4][0] = -6;
    std::string lignes = "Circuit de poids negatif atteint depuis 0 : 0 -> 1 -> 4 -> 0 (poids -4) ; les "
                         "sommets qu'il atteint n'ont pas de plus court chemin.\n";
    for (int v = 0; v < 5; ++v)
        lignes += "Distance de 0 a " + std::to_string(v) + " : pas de plus court chemin (circuit de poids negatif)\n";
    EXPECT_EQ(Chemins_du_programme(circuit, 0), lignes);
    // Un circuit qui n'atteint pas tout : 3 reste hors de lui, avec son chemin.
    EXPECT_EQ(Chemins_du_programme(Graphe(4, {{0, 3, -7}, {0, 1, 1}, {1, 2, -2}, {2, 1, 1}}), 0),
              "Circuit de poids negatif atteint depuis 0 : 1 -> 2 -> 1 (poids -1) ; les sommets qu'il atteint n'ont pas "
              "de plus court chemin.\nDistance de 0 a 0 : 0 (0)\n"
              "Distance de 0 a 1 : pas de plus court chemin (circuit de poids negatif)\n"
              "Distance de 0 a 2 : pas de plus court chemin (circuit de poids negatif)\nDistance de 0 a 3 : -7 (0 -> 3)\n");
    // Une boucle negative est un circuit d'un sommet ; une boucle positive n'est rien.
    EXPECT_EQ(Chemins_du_programme(Graphe(2, {{0, 1, 3}, {1, 1, -2}}), 0),
              "Circuit de poids negatif atteint depuis 0 : 1 -> 1 (poids -2) ; les sommets qu'il atteint n'ont pas de "
              "plus court chemin.\nDistance de 0 a 0 : 0 (0)\n"
              "Distance de 0 a 1 : pas de plus court chemin (circuit de poids negatif)\n");
    EXPECT_EQ(Chemins_du_programme(Graphe(2, {{0, 1, -3}, {1, 1, 4}}), 0),
              "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : -3 (0 -> 1)\n");
    // Un circuit qu'on n'atteint pas ne change rien.
    EXPECT_EQ(Chemins_du_programme(Graphe(3, {{1, 2, -5}, {2, 1, 1}, {0, 0, 0}}), 0),
              "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : aucun chemin\nDistance de 0 a 2 : aucun chemin\n");
    // La regle des egalites sous Bellman-Ford (un arc negatif hors des chemins le fait
    // tourner) : a distance egale, le moins d'arcs, meme trouve apres un chemin plus long ;
    // puis le plus petit precedent.
    EXPECT_EQ(Chemins_du_programme(Graphe(7, {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 5, 1}, {0, 4, 0}, {4, 5, 1}, {5, 6, -2}}), 0),
              "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 0 (0 -> 1)\nDistance de 0 a 2 : 0 (0 -> 1 -> 2)\n"
              "Distance de 0 a 3 : 0 (0 -> 1 -> 2 -> 3)\nDistance de 0 a 4 : 0 (0 -> 4)\nDistance de 0 a 5 : 1 (0 -> 4 -> 5)\n"
              "Distance de 0 a 6 : -1 (0 -> 4 -> 5 -> 6)\n");
    EXPECT_EQ(Chemins_du_programme(Graphe(5, {{0, 2, -2}, {0, 1, -2}, {2, 3, 1}, {1, 3, 1}, {3, 4, 0}}), 0),
              "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : -2 (0 -> 1)\nDistance de 0 a 2 : -2 (0 -> 2)\n"
              "Distance de 0 a 3 : -1 (0 -> 1 -> 3)\nDistance de 0 a 4 : -1 (0 -> 1 -> 3 -> 4)\n");
    // 99 passes : une chaine parcourue a rebours des numeros, un arc par passe.
    Matrice rebours = Graphe(100, {});
    for (int i = 1; i < 100; ++i) rebours.matrice[i][i - 1] = -2;
    const std::string lignes_rebours = Chemins_du_programme(rebours, 99);
    EXPECT_EQ(lignes_rebours.substr(0, 40), "Distance de 99 a 0 : -198 (99 -> 98 -> 9");
    // Des sommes negatives au-dela de 32 bits, exactes : 99 arcs de -2^31 + 1 en chaine.
    Matrice chaine = Graphe(100, {});
    for (int i = 0; i + 1 < 100; ++i) chaine.matrice[i][i + 1] = -2147483647;
    Chemins c;
    Dijkstra dij;
    Plus_courts_chemins(chaine, 0, c, dij);
    EXPECT_EQ(c.distance[99], -99LL * 2147483647);
    EXPECT_EQ(dij.distance[99], -2147483647 - 1) << "au plus petit entier de 32 bits";
    EXPECT_TRUE(c.bellman_ford);
}

// Des graphes au hasard de 1 a 7 sommets, poids de -6 a 9 (des egalites, des circuits
// nuls et negatifs), face a la force brute : chaque distance, chaque chemin, la regle des
// egalites, chaque sommet sans plus court chemin, le circuit nomme.
TEST(PlusCourtsChemins, PoidsNegatifsFaceALaForceBrute) {
    std::mt19937 hasard(2718);
    int avec_circuit = 0, sans_circuit = 0;
    for (int essai = 0; essai < 4000; ++essai) {
        const int n = 1 + static_cast<int>(hasard() % 7);
        Matrice m = Graphe(n, {});
        const int densite = 10 + static_cast<int>(hasard() % 60);
        const int negatifs = static_cast<int>(hasard() % 40);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (static_cast<int>(hasard() % 100) >= densite) continue;
                m.matrice[i][j] = static_cast<int>(hasard() % 100) < negatifs ? -2 - static_cast<std::int32_t>(hasard() % 5)
                                                                             : static_cast<std::int32_t>(hasard() % 10);
            }
        const int depart = static_cast<int>(hasard() % static_cast<unsigned>(n));
        const std::string ecart = Ecart_a_la_force_brute(m, depart);
        ASSERT_EQ(ecart, "") << "essai " << essai << ", " << n << " sommets, depuis " << depart << " :\n"
                             << Texte_du_graphe(m);
        (Par_force_brute(m, depart).circuit ? avec_circuit : sans_circuit) += 1;
    }
    // Les deux cas ont ete vus, et souvent.
    EXPECT_GT(avec_circuit, 500);
    EXPECT_GT(sans_circuit, 500);
}

// Les sommes au-dela des 32 bits : le poids d'un circuit de deux arcs de -2^31 + 1, et
// Floyd-Warshall sur 100 sommets tous relies par des arcs de -2^31, ou chaque passe
// double les distances (sans plancher, 64 bits ne suffiraient pas : les sanitizers
// l'arreteraient) ; chaque paire y est sans plus court chemin.
TEST(PlusCourtsChemins, SommesAuDelaDe32Bits) {
    std::ostringstream out;
    static Chemins chemins;
    static Dijkstra dij;
    const Matrice deux = Graphe(3, {{0, 1, -2147483647}, {1, 0, -2147483647}, {1, 2, 5}});
    Plus_courts_chemins(deux, 0, chemins, dij);
    Affiche_chemins(deux, Sommets{}, 0, chemins, out);
    EXPECT_EQ(out.str(),
              "Circuit de poids negatif atteint depuis 0 : 0 -> 1 -> 0 (poids -4294967294) ; les sommets qu'il atteint n'ont "
              "pas de plus court chemin.\n"
              "Distance de 0 a 0 : pas de plus court chemin (circuit de poids negatif)\n"
              "Distance de 0 a 1 : pas de plus court chemin (circuit de poids negatif)\n"
              "Distance de 0 a 2 : pas de plus court chemin (circuit de poids negatif)\n");

    Matrice plein = Graphe(100, {});
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            if (i != j) plein.matrice[i][j] = -2147483647 - 1;
    static Toutes_les_paires paires;
    Distances_entre_toutes_les_paires(plein, paires);
    EXPECT_TRUE(paires.circuit);
    int sans_minimum = 0;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) sans_minimum += paires.sans_minimum[i][j] && paires.chemin[i][j];
    EXPECT_EQ(sans_minimum, 10000);
}

std::string Etapes_du_programme(const Matrice& m, int depart) {
    std::ostringstream out;
    static Chemins chemins, rejeu;
    static Dijkstra dij;
    Plus_courts_chemins(m, depart, chemins, dij);
    Affiche_etapes(m, Sommets{}, depart, chemins, rejeu, out);
    return out.str();
}

Matrice Sept_sommets() {
    return Graphe(7, {{0, 1, 7}, {0, 2, 9}, {0, 5, 14}, {1, 2, 10}, {1, 3, 15}, {2, 3, 11}, {2, 5, 2}, {3, 4, 6}, {5, 4, 9},
                      {4, 6, 3}, {6, 0, 8}});
}

// Les tables d'etapes d'exercices de cours, telles qu'un etudiant les rend : chaque case
// au moment de l'etape (avant les arcs du sommet fixe), le sommet fixe marque.
TEST(Etapes, TablesDeCours) {
    EXPECT_EQ(Etapes_du_programme(Sept_sommets(), 0),
              "Etapes de Dijkstra depuis 0 : un sommet fixe par rang ; d(p) : distance d par p ; * : fixe a cette etape ; "
              ". : deja fixe ; - : pas encore atteint.\n"
              "Etape      0      1      2      3      4      5      6\n"
              "    1     0*      -      -      -      -      -      -\n"
              "    2      .  7(0)*   9(0)      -      -  14(0)      -\n"
              "    3      .      .  9(0)*  22(1)      -  14(0)      -\n"
              "    4      .      .      .  20(2)      - 11(2)*      -\n"
              "    5      .      .      . 20(2)*  20(5)      .      -\n"
              "    6      .      .      .      . 20(5)*      .      -\n"
              "    7      .      .      .      .      .      . 23(4)*\n");
    const Matrice bf = Graphe(5, {{0, 1, 6}, {0, 3, 7}, {1, 2, 5}, {1, 3, 8}, {1, 4, -4}, {2, 1, -2}, {3, 2, -3}, {3, 4, 9},
                                  {4, 0, 2}, {4, 2, 7}});
    EXPECT_EQ(Etapes_du_programme(bf, 0),
              "Etapes de Bellman-Ford depuis 0 (un poids est negatif) : une passe sur tous les arcs par rang ; d(p) : "
              "distance d par p ; * : change a cette passe ; - : pas encore atteint.\n"
              "Passe      0      1      2      3      4\n"
              "    1      0  6(0)*  4(3)*  7(0)*  2(1)*\n"
              "    2      0  2(2)*   4(3)   7(0)   2(1)\n"
              "    3      0   2(2)   4(3)   7(0) -2(1)*\n"
              "    4      0   2(2)   4(3)   7(0)  -2(1)  (verification)\n");
    // Un circuit negatif : la verification le trouve, et il est nomme.
    EXPECT_EQ(Etapes_du_programme(Graphe(3, {{0, 1, 1}, {1, 2, -3}, {2, 1, 1}}), 0),
              "Etapes de Bellman-Ford depuis 0 (un poids est negatif) : une passe sur tous les arcs par rang ; d(p) : "
              "distance d par p ; * : change a cette passe ; - : pas encore atteint.\n"
              "Passe      0      1      2\n"
              "    1      0 -1(2)* -2(1)*\n"
              "    2      0 -3(2)* -4(1)*\n"
              "    3      0  -3(2) -4(1)*  (verification)\n"
              "Circuit de poids negatif atteint depuis 0 : 1 -> 2 -> 1 (poids -2) ; les sommets qu'il atteint n'ont pas de "
              "plus court chemin.\n");
    // Trop large pour 80 colonnes : une ligne par etape, ce qu'elle a abaisse.
    Matrice douze = Graphe(12, {{0, 1, 8}, {0, 9, 7}, {9, 1, 1}, {1, 11, 100000}});
    EXPECT_EQ(Etapes_du_programme(douze, 0),
              "Etapes de Dijkstra depuis 0 : un sommet fixe par rang.\n"
              "Etape 1 : 0 fixe a 0 ; abaisse : 1 : 8 (par 0), 9 : 7 (par 0).\n"
              "Etape 2 : 9 fixe a 7 (par 0).\n"
              "Etape 3 : 1 fixe a 8 (par 0) ; abaisse : 11 : 100008 (par 1).\n"
              "Etape 4 : 11 fixe a 100008 (par 1).\n");
}

// La grille des etapes tient en 80 colonnes, "(verification)" de Bellman-Ford compris, ou
// E passe aux lignes : a la limite exacte (80 colonnes), la grille ; au-dela, les lignes.
// Puis des graphes au hasard, aux grands poids et aux poids negatifs : chaque ligne
// d'une grille tient.
TEST(Etapes, GrilleEnQuatreVingtColonnes) {
    const std::string a_80 = Etapes_du_programme(Graphe(5, {{0, 1, 1000000000}, {1, 2, 1000000000}}), 0);
    std::istringstream lignes_80(a_80);
    std::string ligne;
    std::getline(lignes_80, ligne);
    std::size_t la_plus_longue = 0;
    while (std::getline(lignes_80, ligne)) la_plus_longue = std::max(la_plus_longue, ligne.size());
    EXPECT_EQ(la_plus_longue, 80u) << a_80;
    EXPECT_NE(a_80.find("; d(p) : "), std::string::npos) << "80 colonnes : la grille\n" << a_80;
    const std::string a_82 = Etapes_du_programme(Graphe(7, {{0, 1, 100000}}), 0);
    EXPECT_EQ(a_82, "Etapes de Dijkstra depuis 0 : un sommet fixe par rang.\nEtape 1 : 0 fixe a 0 ; abaisse : 1 : 100000 (par 0).\n"
                    "Etape 2 : 1 fixe a 100000 (par 0).\n");
    // Bellman-Ford : sans la verification, 70 colonnes ; avec elle, 86 : les lignes.
    EXPECT_EQ(Etapes_du_programme(Graphe(5, {{0, 1, -1000000}, {1, 2, 5}}), 0),
              "Etapes de Bellman-Ford depuis 0 (un poids est negatif) : une passe sur tous les arcs par rang.\n"
              "Passe 1 : 1 : -1000000 (par 0), 2 : -999995 (par 1).\n"
              "Passe 2 (verification) : aucune baisse.\n");

    std::mt19937 hasard(4242);
    int grilles = 0, en_lignes = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        const int n = 1 + static_cast<int>(hasard() % 14);
        Matrice m = Graphe(n, {});
        const bool negatifs = essai % 2 == 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (hasard() % 100 >= 30) continue;
                const std::int32_t grand = static_cast<std::int32_t>(hasard() % 1000) * (hasard() % 4 == 0 ? 1000 : 1);
                m.matrice[i][j] = negatifs && hasard() % 5 == 0 ? -grand - 1 : grand;
            }
        const std::string etapes = Etapes_du_programme(m, 0);
        if (etapes.find("; d(p) : ") == std::string::npos) {
            ++en_lignes;
            continue;
        }
        ++grilles;
        std::istringstream lignes(etapes);
        std::getline(lignes, ligne);  // la legende, une phrase
        while (std::getline(lignes, ligne) && ligne.rfind("Circuit", 0) != 0)
            ASSERT_LE(ligne.size(), 80u) << "essai " << essai << " :\n" << Texte_du_graphe(m) << etapes;
    }
    EXPECT_GT(grilles, 500);
    EXPECT_GT(en_lignes, 500);
}

std::string Paires_du_programme(const Matrice& m) {
    std::ostringstream out;
    static Toutes_les_paires paires;
    Affiche_toutes_les_paires(m, Sommets{}, paires, out);
    return out.str();
}

// D : la grille d'un exercice, puis des graphes au hasard (poids negatifs et circuits
// compris) face a Bellman-Ford depuis chaque sommet, en grille et en liste ; 100 sommets
// tous relies, en liste, aux sommes exactes.
TEST(ToutesLesPaires, FaceAUneReference) {
    EXPECT_EQ(Paires_du_programme(Sept_sommets()),
              "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin) :\n"
              "   0  1  2  3  4  5  6\n0  0  7  9 20 20 11 23\n1 32  0 10 15 21 12 24\n2 22 29  0 11 11  2 14\n"
              "3 17 24 26  0  6 28  9\n4 11 18 20 31  0 22  3\n5 20 27 29 40  9  0 12\n6  8 15 17 28 28 19  0\n"
              "Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun) :\n"
              "  0 1 2 3 4 5 6\n0 - 0 0 2 5 2 4\n1 6 - 1 1 3 2 4\n2 6 0 - 2 5 2 4\n3 6 0 0 - 3 2 4\n"
              "4 6 0 0 2 - 2 4\n5 6 0 0 2 5 - 4\n6 6 0 0 2 5 2 -\n");
    EXPECT_EQ(Paires_du_programme(Graphe(3, {{0, 1, 1}, {1, 2, -3}, {2, 1, 1}})),
              "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin ; -inf : pas de plus court chemin, "
              "un circuit de poids negatif est sur le chemin) :\n"
              "     0    1    2\n0    0 -inf -inf\n1    - -inf -inf\n2    - -inf -inf\n"
              "Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun ; ? : pas de plus "
              "court chemin) :\n  0 1 2\n0 - ? ?\n1 - ? ?\n2 - ? ?\n");
    std::mt19937 hasard(4142);
    int circuits = 0;
    for (int essai = 0; essai < 600; ++essai) {
        const int n = 1 + static_cast<int>(hasard() % 16);
        Matrice m = Graphe(n, {});
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (hasard() % 100 < 20) switch (hasard() % 8) {
                    case 0: m.matrice[i][j] = -2 - static_cast<std::int32_t>(hasard() % 3); break;
                    case 1: case 2: case 3: m.matrice[i][j] = static_cast<std::int32_t>(hasard() % 4); break;
                    default: m.matrice[i][j] = static_cast<std::int32_t>(hasard() % 2147483648u) >> (hasard() % 31);
                }
        const std::string attendu = Toutes_les_paires_de_reference(m);
        circuits += attendu.find("-inf") != std::string::npos;
        ASSERT_EQ(Paires_du_programme(m), attendu) << "essai " << essai << " :\n" << Texte_du_graphe(m);
    }
    EXPECT_GT(circuits, 50);
    Matrice tous = Graphe(100, {});
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            if (i != j) tous.matrice[i][j] = 2147483647 - i;
    const std::string liste = Paires_du_programme(tous);
    EXPECT_EQ(liste, Toutes_les_paires_de_reference(tous));
    EXPECT_NE(liste.find("\nDe 99 a 0 : 2147483548 (par 99)\n"), std::string::npos);
}

// Ce qu'un suivi voit, pour juger les etapes face a la reponse de L.
class Etapes_retenues : public Suivi_du_calcul {
public:
    struct Fixe_vu {
        int sommet;
        std::int64_t distance;
        int precedent;
    };
    std::vector<Fixe_vu> fixes;
    std::vector<std::int64_t> distance;
    std::vector<int> precedent;
    std::vector<bool> atteint;
    bool verification = false;
    void Fixe(int, int sommet, const Etat_du_calcul& e) override {
        ASSERT_FALSE(e.fixe[sommet]);
        fixes.push_back({sommet, e.distance[sommet], e.precedent[sommet]});
    }
    void Relache(const Etat_du_calcul&) override {}
    void Passe(int, bool v, const Etat_du_calcul& e) override {
        verification = v;
        distance.assign(e.distance, e.distance + e.n);
        precedent.assign(e.precedent, e.precedent + e.n);
        atteint.assign(e.atteint, e.atteint + e.n);
    }
};

// Sur des graphes au hasard, avec et sans poids negatifs : les etapes menent exactement a
// la reponse. Dijkstra fixe chaque sommet atteint une fois, a sa distance et par son
// precedent, dans l'ordre des distances ; la derniere passe de Bellman-Ford (la
// verification) tient chaque distance et chaque precedent ; le calcul suivi laisse la
// reponse du calcul seul.
TEST(Etapes, MenentALaReponse) {
    std::mt19937 hasard(1618);
    for (int essai = -1; essai < 1500; ++essai) {
        const int n = essai < 0 ? 7 : 1 + static_cast<int>(hasard() % 30);
        Matrice m = Graphe(n, {});
        // D'abord une egalite que le plus grand precedent trouve le premier : 5 a -6 en
        // 3 arcs par 3 des la passe 1, puis par 1 a la passe 2.
        if (essai < 0) m = Graphe(7, {{0, 1, 5}, {0, 6, -10}, {6, 1, 1}, {0, 2, -2}, {2, 3, -2}, {3, 5, -2}, {1, 5, 3}});
        const bool negatifs = essai % 2 == 1;
        for (int i = 0; i < n && essai >= 0; ++i)
            for (int j = 0; j < n; ++j)
                if (hasard() % 100 < 25)
                    m.matrice[i][j] = negatifs && hasard() % 6 == 0 ? -2 - static_cast<std::int32_t>(hasard() % 3)
                                                                    : static_cast<std::int32_t>(hasard() % 6);
        const int depart = essai < 0 ? 0 : static_cast<int>(hasard() % static_cast<unsigned>(n));
        static Chemins c, suivi_c;
        static Dijkstra dij;
        Plus_courts_chemins(m, depart, c, dij);
        Etapes_retenues etapes;
        Plus_courts_chemins_suivis(m, depart, suivi_c, etapes);
        const std::string rangee = "essai " + std::to_string(essai) + " :\n" + Texte_du_graphe(m);
        // Le calcul suivi laisse la reponse meme de L : E la redit sans la changer.
        EXPECT_EQ(suivi_c.bellman_ford, c.bellman_ford) << rangee;
        EXPECT_EQ(suivi_c.longueur_du_circuit, c.longueur_du_circuit) << rangee;
        for (int v = 0; v < n; ++v) {
            EXPECT_EQ(suivi_c.distance[v], c.distance[v]) << rangee << "sommet " << v;
            EXPECT_EQ(suivi_c.precedent[v], c.precedent[v]) << rangee << "sommet " << v;
            EXPECT_EQ(suivi_c.sans_minimum[v], c.sans_minimum[v]) << rangee << "sommet " << v;
        }
        if (!c.bellman_ford) {
            int atteints = 0;
            for (int v = 0; v < n; ++v) atteints += c.atteint[v];
            ASSERT_EQ(static_cast<int>(etapes.fixes.size()), atteints) << rangee;
            for (std::size_t k = 0; k < etapes.fixes.size(); ++k) {
                const auto& f = etapes.fixes[k];
                EXPECT_EQ(f.distance, c.distance[f.sommet]) << rangee << "etape " << k + 1;
                EXPECT_EQ(f.precedent, c.precedent[f.sommet]) << rangee << "etape " << k + 1;
                if (k > 0) {
                    EXPECT_LE(etapes.fixes[k - 1].distance, f.distance) << rangee;
                }
            }
            continue;
        }
        ASSERT_TRUE(etapes.verification) << rangee;
        if (c.longueur_du_circuit > 0) continue;
        for (int v = 0; v < n; ++v) {
            ASSERT_EQ(etapes.atteint[v], c.atteint[v]) << rangee << "sommet " << v;
            if (!c.atteint[v]) continue;
            EXPECT_EQ(etapes.distance[v], c.distance[v]) << rangee << "sommet " << v;
            EXPECT_EQ(etapes.precedent[v], c.precedent[v]) << rangee << "sommet " << v;
        }
    }
}

}  // namespace

namespace {

// E vers une seule arrivee : Dijkstra s'arrete a l'etape qui la fixe, en grille comme en
// lignes (ses arcs ne sont plus suivis), et le dit ; Bellman-Ford et une arrivee jamais
// atteinte donnent chaque etape, sans le dire.
TEST(Etapes, ArretALArrivee) {
    // Une chaine 0 -> 1 -> ... -> 29 de poids 1 : l'etape k fixe le sommet k - 1 ; en 30
    // colonnes, la grille ne tient pas, les etapes sont des lignes.
    std::vector<std::vector<std::int32_t>> chaine;
    for (int v = 0; v + 1 < 30; ++v) chaine.push_back({v, v + 1, 1});
    const Matrice longue = Graphe(30, chaine);
    const Matrice trois = Graphe(3, {{0, 1, 4}, {1, 2, 7}, {0, 2, 20}});
    const Matrice negatif = Graphe(3, {{0, 1, 4}, {1, 2, -3}});
    const std::string ARRET = " : le calcul s'arrete la (E apres L vers tous les sommets donne chaque etape).\n";
    struct Cas {
        const Matrice& m;
        int arrivee;
        std::string fin;          // ce par quoi finit la sortie
        std::string jamais = "";  // ce qu'elle ne contient pas
    };
    const Cas cas[] = {
        {trois, 1, "    2      .  4(0)*  20(0)\nArrivee 1 fixee a l'etape 2" + ARRET, "    3 "},
        {longue, 3, "Etape 4 : 3 fixe a 3 (par 2).\nArrivee 3 fixee a l'etape 4" + ARRET, "Etape 5 "},
        {longue, 0, "Etape 1 : 0 fixe a 0.\nArrivee 0 fixee a l'etape 1" + ARRET, "abaisse"},
        {longue, -1, "Etape 30 : 29 fixe a 29 (par 28).\n", "Arrivee"},
        {negatif, 1, "(verification)\n", "Arrivee"},
        {Graphe(3, {{1, 2, 5}}), 2, "    1 0*  -  -\n", "Arrivee"},
    };
    for (const Cas& c : cas) {
        static Chemins chemins, rejeu;
        static Dijkstra dij;
        Plus_courts_chemins(c.m, 0, chemins, dij);
        std::ostringstream out;
        Affiche_etapes(c.m, Sommets{}, 0, chemins, rejeu, out, c.arrivee);
        const std::string sortie = out.str();
        const std::string rangee = "arrivee " + std::to_string(c.arrivee) + " :\n" + sortie;
        ASSERT_GE(sortie.size(), c.fin.size()) << rangee;
        EXPECT_EQ(sortie.substr(sortie.size() - c.fin.size()), c.fin) << rangee;
        if (!c.jamais.empty()) {
            EXPECT_EQ(sortie.find(c.jamais), std::string::npos) << rangee;
        }
    }
}

}  // namespace

namespace {

// Un suivi qui retient, a chaque etape, les cases que Floyd-Warshall abaisse.
class Baisses_retenues : public Suivi_des_paires {
public:
    void Depart(const Toutes_les_paires&) override {}
    void Change(int k, int i, int j, bool, std::int64_t, std::int64_t, std::int64_t) override {
        baisses.push_back({k, i, j});
    }
    void Etape(int, const Toutes_les_paires&) override {}
    std::vector<std::vector<int>> baisses;
};

// L'exemple de Floyd-Warshall des manuels d'algorithmique (cinq sommets, des poids
// negatifs, sans circuit negatif) : chaque D(k) et chaque P(k) tels que les manuels les
// publient, puis la raison de chaque baisse.
TEST(Etapes, FloydWarshallDuCours) {
    const Matrice m = Graphe(5, {{0, 1, 3}, {0, 2, 8}, {0, 4, -4}, {1, 3, 1}, {1, 4, 7}, {2, 1, 4}, {3, 0, 2}, {3, 2, -5}, {4, 3, 6}});
    Sommets lettres;
    lettres.noms = {"A", "B", "C", "D", "E"};
    static Toutes_les_paires rejeu;
    std::ostringstream out;
    Affiche_etapes_des_paires(m, lettres, rejeu, out);
    EXPECT_EQ(out.str(),
        "Etapes de Floyd-Warshall : a l'etape de chaque sommet, les chemins peuvent passer par lui ; D : les distances, P : les predecesseurs ; * : abaisse a cette etape ; - : aucun.\n"
        "Au depart, les arcs :\n"
        "D(0)    A   B   C   D   E\n"
        "    A   0   3   8   -  -4\n"
        "    B   -   0   -   1   7\n"
        "    C   -   4   0   -   -\n"
        "    D   2   -  -5   0   -\n"
        "    E   -   -   -   6   0\n"
        "P(0)    A   B   C   D   E\n"
        "    A   -   A   A   -   A\n"
        "    B   -   -   -   B   B\n"
        "    C   -   C   -   -   -\n"
        "    D   D   -   D   -   -\n"
        "    E   -   -   -   E   -\n"
        "Etape 1, par A :\n"
        "D(1)    A   B   C   D   E\n"
        "    A   0   3   8   -  -4\n"
        "    B   -   0   -   1   7\n"
        "    C   -   4   0   -   -\n"
        "    D   2  5*  -5   0 -2*\n"
        "    E   -   -   -   6   0\n"
        "P(1)    A   B   C   D   E\n"
        "    A   -   A   A   -   A\n"
        "    B   -   -   -   B   B\n"
        "    C   -   C   -   -   -\n"
        "    D   D  A*   D   -  A*\n"
        "    E   -   -   -   E   -\n"
        "d(D,B) : d(D,A) + d(A,B) = 2 + 3 = 5, aucun chemin avant.\n"
        "d(D,E) : d(D,A) + d(A,E) = 2 + (-4) = -2, aucun chemin avant.\n"
        "Etape 2, par B :\n"
        "D(2)    A   B   C   D   E\n"
        "    A   0   3   8  4*  -4\n"
        "    B   -   0   -   1   7\n"
        "    C   -   4   0  5* 11*\n"
        "    D   2   5  -5   0  -2\n"
        "    E   -   -   -   6   0\n"
        "P(2)    A   B   C   D   E\n"
        "    A   -   A   A  B*   A\n"
        "    B   -   -   -   B   B\n"
        "    C   -   C   -  B*  B*\n"
        "    D   D   A   D   -   A\n"
        "    E   -   -   -   E   -\n"
        "d(A,D) : d(A,B) + d(B,D) = 3 + 1 = 4, aucun chemin avant.\n"
        "d(C,D) : d(C,B) + d(B,D) = 4 + 1 = 5, aucun chemin avant.\n"
        "d(C,E) : d(C,B) + d(B,E) = 4 + 7 = 11, aucun chemin avant.\n"
        "Etape 3, par C :\n"
        "D(3)    A   B   C   D   E\n"
        "    A   0   3   8   4  -4\n"
        "    B   -   0   -   1   7\n"
        "    C   -   4   0   5  11\n"
        "    D   2 -1*  -5   0  -2\n"
        "    E   -   -   -   6   0\n"
        "P(3)    A   B   C   D   E\n"
        "    A   -   A   A   B   A\n"
        "    B   -   -   -   B   B\n"
        "    C   -   C   -   B   B\n"
        "    D   D  C*   D   -   A\n"
        "    E   -   -   -   E   -\n"
        "d(D,B) : d(D,C) + d(C,B) = -5 + 4 = -1 < 5.\n"
        "Etape 4, par D :\n"
        "D(4)    A   B   C   D   E\n"
        "    A   0   3 -1*   4  -4\n"
        "    B  3*   0 -4*   1 -1*\n"
        "    C  7*   4   0   5  3*\n"
        "    D   2  -1  -5   0  -2\n"
        "    E  8*  5*  1*   6   0\n"
        "P(4)    A   B   C   D   E\n"
        "    A   -   A  D*   B   A\n"
        "    B  D*   -  D*   B  A*\n"
        "    C  D*   C   -   B  A*\n"
        "    D   D   C   D   -   A\n"
        "    E  D*  C*  D*   E   -\n"
        "d(A,C) : d(A,D) + d(D,C) = 4 + (-5) = -1 < 8.\n"
        "d(B,A) : d(B,D) + d(D,A) = 1 + 2 = 3, aucun chemin avant.\n"
        "d(B,C) : d(B,D) + d(D,C) = 1 + (-5) = -4, aucun chemin avant.\n"
        "d(B,E) : d(B,D) + d(D,E) = 1 + (-2) = -1 < 7.\n"
        "d(C,A) : d(C,D) + d(D,A) = 5 + 2 = 7, aucun chemin avant.\n"
        "d(C,E) : d(C,D) + d(D,E) = 5 + (-2) = 3 < 11.\n"
        "d(E,A) : d(E,D) + d(D,A) = 6 + 2 = 8, aucun chemin avant.\n"
        "d(E,B) : d(E,D) + d(D,B) = 6 + (-1) = 5, aucun chemin avant.\n"
        "d(E,C) : d(E,D) + d(D,C) = 6 + (-5) = 1, aucun chemin avant.\n"
        "Etape 5, par E :\n"
        "D(5)    A   B   C   D   E\n"
        "    A   0  1* -3*  2*  -4\n"
        "    B   3   0  -4   1  -1\n"
        "    C   7   4   0   5   3\n"
        "    D   2  -1  -5   0  -2\n"
        "    E   8   5   1   6   0\n"
        "P(5)    A   B   C   D   E\n"
        "    A   -  C*  D*  E*   A\n"
        "    B   D   -   D   B   A\n"
        "    C   D   C   -   B   A\n"
        "    D   D   C   D   -   A\n"
        "    E   D   C   D   E   -\n"
        "d(A,B) : d(A,E) + d(E,B) = -4 + 5 = 1 < 3.\n"
        "d(A,C) : d(A,E) + d(E,C) = -4 + 1 = -3 < -1.\n"
        "d(A,D) : d(A,E) + d(E,D) = -4 + 6 = 2 < 4.\n");
}

// Sur des graphes au hasard a poids negatifs, les etapes sont celles d'un Floyd-Warshall
// ecrit ici : a chaque etape, exactement les cases qui baissent ; la derniere donne les
// distances de D. Avec un circuit negatif (l'ordre des baisses d'une etape y change leurs
// valeurs), la ligne du circuit. Au-dela de huit sommets, des lignes.
TEST(Etapes, FloydWarshallFaceAUneReference) {
    std::mt19937 hasard(2718);
    int circuits = 0;
    for (int essai = 0; essai < 400; ++essai) {
        const int n = 1 + static_cast<int>(hasard() % 12);
        Matrice m = Graphe(n, {});
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (hasard() % 100 < 30)
                    m.matrice[i][j] = hasard() % 5 == 0 ? -2 - static_cast<std::int32_t>(hasard() % 4)
                                                        : static_cast<std::int32_t>(hasard() % 9);
        // La reference : les memes regles, ecrites a part.
        std::vector<std::vector<long long>> d(n, std::vector<long long>(n, 0));
        std::vector<std::vector<bool>> va(n, std::vector<bool>(n, false));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const std::int32_t w = m.matrice[i][j];
                const bool arc = w != -1 && (i != j || w < -1);
                va[i][j] = i == j || arc;
                if (arc) d[i][j] = w;
            }
        std::vector<std::vector<int>> attendues;
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    if (!va[i][k] || !va[k][j]) continue;
                    const long long par_k = std::max(d[i][k] + d[k][j], -(1LL << 50));
                    if (!va[i][j] || par_k < d[i][j]) {
                        va[i][j] = true;
                        d[i][j] = par_k;
                        attendues.push_back({k, i, j});
                    }
                }
        static Toutes_les_paires suivies, seules;
        Baisses_retenues baisses;
        Distances_entre_toutes_les_paires_suivies(m, suivies, baisses);
        Distances_entre_toutes_les_paires(m, seules);
        const std::string rangee = "essai " + std::to_string(essai) + " :\n" + Texte_du_graphe(m);
        bool circuit = false;
        for (int k = 0; k < n; ++k) circuit = circuit || d[k][k] < 0;
        circuits += circuit;
        if (!circuit) {
            ASSERT_EQ(baisses.baisses, attendues) << rangee;
        }
        for (int i = 0; i < n && !circuit; ++i)
            for (int j = 0; j < n; ++j) {
                ASSERT_EQ(suivies.chemin[i][j], va[i][j]) << rangee << i << " " << j;
                if (va[i][j]) {
                    ASSERT_EQ(suivies.distance[i][j], d[i][j]) << rangee << i << " " << j;
                }
                ASSERT_EQ(suivies.distance[i][j], seules.distance[i][j]) << rangee;
                ASSERT_EQ(suivies.precedent[i][j], seules.precedent[i][j]) << rangee;
            }
        std::ostringstream out;
        static Toutes_les_paires rejeu;
        Affiche_etapes_des_paires(m, Sommets{}, rejeu, out);
        const std::string sortie = out.str();
        const bool lignes = sortie.find("\nD(0)") == std::string::npos;
        if (n > 8) {
            EXPECT_TRUE(lignes) << rangee << sortie;
        }
        EXPECT_NE(sortie.find("Etape " + std::to_string(n) + ", par " + std::to_string(n - 1)), std::string::npos)
            << rangee << sortie;
        EXPECT_EQ(sortie.find("Un circuit de poids negatif") != std::string::npos, circuit) << rangee << sortie;
    }
    EXPECT_GT(circuits, 40);
    EXPECT_LT(circuits, 360);
}

}  // namespace
