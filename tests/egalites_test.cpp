// Les plus courts chemins a egalite face a l'enumeration de tous les chemins elementaires.
#include "graphe/egalites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "aides.h"
#include "graphe/format.h"
#include "verifications.h"

namespace {

using Suite = std::vector<int>;

Suite Choisi(const Chemins& c, int arrivee) {
    Suite suite;
    for (int s = arrivee; s >= 0; s = c.precedent[s]) suite.insert(suite.begin(), s);
    return suite;
}

// Des graphes au hasard de 1 a 9 sommets, poids de 0 a 2 (beaucoup d'egalites), parfois
// negatifs, parfois symetriques (des circuits de poids nul) : vers chaque arrivee, les
// autres chemins et leur nombre sont ceux de l'enumeration, hors du chemin choisi.
TEST(Egalites, FaceAUneEnumeration) {
    std::mt19937 hasard(4242);
    int au_dela_des_montres = 0, un_seul_autre = 0, avec_circuit_nul = 0, tries = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        const int n = 1 + static_cast<int>(hasard() % 9);
        Matrice m = Matrice_vide(n);
        for (int i = 0; i < n; ++i) m.matrice[i][i] = 0;
        const bool symetrique = hasard() % 4 == 0, negatifs = hasard() % 4 == 0;
        const int densite = 20 + static_cast<int>(hasard() % 70);
        for (int i = 0; i < n; ++i)
            for (int j = symetrique ? i + 1 : 0; j < n; ++j) {
                if (i == j || static_cast<int>(hasard() % 100) >= densite) continue;
                std::int32_t poids = static_cast<std::int32_t>(hasard() % 3);
                if (negatifs && hasard() % 5 == 0) poids = -2;
                m.matrice[i][j] = poids;
                if (symetrique) m.matrice[j][i] = poids;
            }
        const int depart = static_cast<int>(hasard() % static_cast<unsigned>(n));
        Chemins chemins;
        Dijkstra dij;
        Plus_courts_chemins(m, depart, chemins, dij);
        for (int arrivee = 0; arrivee < n; ++arrivee) {
            const std::string cas = "essai " + std::to_string(essai) + ", de " + std::to_string(depart) + " a " +
                                    std::to_string(arrivee) + " :\n" + Texte_du_graphe(m);
            Chemins_egaux egaux;
            Chemins_de_meme_distance(m, depart, chemins, arrivee, egaux);
            if (!chemins.atteint[arrivee] || chemins.sans_minimum[arrivee]) {
                EXPECT_FALSE(Plus_grand(egaux.autres, 0)) << cas;
                EXPECT_EQ(egaux.montres, 0) << cas;
                continue;
            }
            std::vector<Suite> attendus = Plus_courts_elementaires(m, depart, arrivee);
            const auto choisi = std::find(attendus.begin(), attendus.end(), Choisi(chemins, arrivee));
            ASSERT_NE(choisi, attendus.end()) << cas;
            attendus.erase(choisi);
            ASSERT_TRUE(egaux.compte_entier) << cas;
            ASSERT_EQ(Decimal(egaux.autres), std::to_string(attendus.size())) << cas;
            std::vector<Suite> montres;
            for (int c = 0; c < egaux.montres; ++c)
                montres.emplace_back(egaux.sommets[c], egaux.sommets[c] + egaux.longueur[c]);
            attendus.resize(std::min<std::size_t>(attendus.size(), EGAUX_MONTRES_MAX));
            ASSERT_EQ(montres, attendus) << cas;
            ++tries;
            au_dela_des_montres += Plus_grand(egaux.autres, EGAUX_MONTRES_MAX);
            un_seul_autre += Decimal(egaux.autres) == "1";
            for (int a = 0; a < n && symetrique; ++a)
                for (int b = 0; b < n; ++b) avec_circuit_nul += a != b && m.matrice[a][b] == 0 && attendus.size() > 1;
        }
    }
    EXPECT_GT(tries, 5000);
    EXPECT_GT(au_dela_des_montres, 50);
    EXPECT_GT(un_seul_autre, 500);
    EXPECT_GT(avec_circuit_nul, 500);
}

// Les nombres de 128 bits : chaque retenue et chaque emprunt d'un mot au suivant.
TEST(Egalites, NombresDeCheminsSur128Bits) {
    const Nombre_de_chemins un{{1, 0, 0, 0}}, mot_plein{{0xFFFFFFFF, 0, 0, 0}}, deux_puissance_32{{0, 1, 0, 0}},
        tout_plein{{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x7FFFFFFF}};
    EXPECT_EQ(Decimal(Nombre_de_chemins{}), "0");
    EXPECT_EQ(Decimal(Somme(mot_plein, un)), "4294967296");
    EXPECT_EQ(Decimal(Somme(tout_plein, un)), "170141183460469231731687303715884105728");  // 2^127
    EXPECT_EQ(Decimal(Moins(deux_puissance_32, 1)), "4294967295");
    EXPECT_EQ(Decimal(Moins(Nombre_de_chemins{{5, 0, 0, 1}}, 10)), "79228162514264337593543950331");  // 2^96 - 5
    EXPECT_EQ(Decimal(Moins(mot_plein, 0xFFFFFFFF)), "0");
    EXPECT_TRUE(Plus_grand(deux_puissance_32, 10));
    EXPECT_TRUE(Plus_grand(Nombre_de_chemins{{0, 0, 0, 1}}, 10));
    EXPECT_TRUE(Plus_grand(Nombre_de_chemins{{0, 0, 1, 0}}, 0));
    EXPECT_FALSE(Plus_grand(Nombre_de_chemins{{10, 0, 0, 0}}, 10));
    EXPECT_TRUE(Plus_grand(Nombre_de_chemins{{11, 0, 0, 0}}, 10));
}

// Le graphe sans circuit de n sommets, tous les arcs i -> j (i < j) de poids nul : de 0 a
// n - 1, 2^(n-2) plus courts chemins, comptes au-dela de 64 bits.
TEST(Egalites, NombresAuDelaDe64Bits) {
    const struct {
        int n;
        const char* autres;
        int montres;
    } cas[] = {
        {2, "0", 0},
        {3, "1", 1},
        {5, "7", 7},
        {34, "4294967295", 10},                       // 2^32 - 1
        {35, "8589934591", 10},                       // 2^33 - 1
        {66, "18446744073709551615", 10},             // 2^64 - 1
        {67, "36893488147419103231", 10},             // 2^65 - 1
        {100, "316912650057057350374175801343", 10},  // 2^98 - 1
    };
    for (const auto& c : cas) {
        Matrice m = Matrice_vide(c.n);
        for (int i = 0; i < c.n; ++i)
            for (int j = i; j < c.n; ++j) m.matrice[i][j] = 0;
        Chemins chemins;
        Dijkstra dij;
        Plus_courts_chemins(m, 0, chemins, dij);
        Chemins_egaux egaux;
        Chemins_de_meme_distance(m, 0, chemins, c.n - 1, egaux);
        EXPECT_EQ(Decimal(egaux.autres), c.autres) << c.n;
        EXPECT_TRUE(egaux.compte_entier) << c.n;
        EXPECT_EQ(egaux.montres, c.montres) << c.n;
    }
}

// Des arcs de poids nul dans les deux sens entre 15 sommets : des milliards de chemins
// elementaires, comptes un par un jusqu'a la borne, puis un minimum.
TEST(Egalites, CompteArreteALaBorne) {
    Matrice m = Matrice_vide(15);
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j) m.matrice[i][j] = 0;
    Chemins chemins;
    Dijkstra dij;
    Plus_courts_chemins(m, 0, chemins, dij);
    Chemins_egaux egaux;
    Chemins_de_meme_distance(m, 0, chemins, 14, egaux);
    EXPECT_FALSE(egaux.compte_entier);
    EXPECT_EQ(egaux.montres, EGAUX_MONTRES_MAX);
    // Au moins un chemin trouve par 2 arcs parcourus (chaque feuille est l'arrivee a un
    // pas de la precedente, ou presque), au plus un par arc.
    EXPECT_GT(std::stoll(Decimal(egaux.autres)), EGAUX_PARCOURS_MAX / 4);
    EXPECT_LE(std::stoll(Decimal(egaux.autres)), EGAUX_PARCOURS_MAX);
    EXPECT_EQ(std::vector<std::int32_t>(egaux.sommets[0], egaux.sommets[0] + egaux.longueur[0]),
              (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

}  // namespace
