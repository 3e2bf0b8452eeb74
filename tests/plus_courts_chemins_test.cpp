// Les plus courts chemins face a une reference ecrite a part (Bellman-Ford sur les chemins
// entiers, avec la regle des egalites), et sur des cas faits a la main.
#include "plus_courts_chemins.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "aides.h"
#include "representations.h"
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

}  // namespace
