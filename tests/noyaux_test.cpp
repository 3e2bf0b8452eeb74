#include "chargement/noyaux.h"

#include <gtest/gtest.h>

#include "aides.h"
#include "chargement/chargement.h"
#include "graphe/format.h"
#include "graphe/noyaux_des_paires.h"
#include "graphe/plus_courts_chemins.h"

#include <cstdio>
#include <limits>
#include <random>
#include <set>
#include <string>

namespace {

// La table : le portable, la reference, en premier ; le plus rapide, celui du
// programme, en dernier ; chaque noyau une fois. Ce que la table doit tenir sur chaque
// voie de l'integration continue, le test Plateforme.Attendue le verifie.
TEST(Noyaux, Table) {
    ASSERT_FALSE(Noyaux().empty());
    EXPECT_EQ(std::string(Noyaux().front().nom), "portable");
    EXPECT_EQ(Noyaux().front().lot, &Lot_portable);
    EXPECT_EQ(&Noyau_par_defaut(), &Noyaux().back());
    std::set<std::string> noms;
    for (const Noyau& noyau : Noyaux()) {
        EXPECT_TRUE(noms.insert(noyau.nom).second) << noyau.nom;
        EXPECT_NE(noyau.lot, nullptr) << noyau.nom;
        std::printf("noyau %s\n", noyau.nom);
    }
}

// Un noyau qui prend tout le tampon pour un seul entier, 7 : le chargement lit par le
// noyau qu'on lui donne, et non par celui du programme.
std::size_t Lot_menteur(const char* debut, const char* fin, Valeurs_du_lot& lot, const char*& apres) {
    apres = debut;
    if (debut == fin) return 0;
    lot.valeurs[0] = 7;
    apres = fin;
    return 1;
}

TEST(Noyaux, LeChargementLitParLeNoyauDonne) {
    const Noyau menteur{"menteur", Lot_menteur};
    Memoire_de_chargement memoire;
    for (const Noyau* noyau : {&Noyau_par_defaut(), &menteur}) {
        Source_texte source("3 0 1 4 -1 ");
        Matrice m = Matrice_vide(7);
        const Chargement r = Lire_graphe(source, m, memoire, *noyau);
        EXPECT_EQ(r.raison, noyau == &menteur ? "fin du fichier avant le -1 final." : "") << noyau->nom;
    }
}

}  // namespace

namespace {

class Sans_suivi : public Suivi_des_paires {
public:
    void Depart(const Toutes_les_paires&) override {}
    void Change(int, int, int, bool, std::int64_t, std::int64_t, std::int64_t) override {}
    void Etape(int, const Toutes_les_paires&) override {}
};

// La premiere difference entre deux calculs de D sur n sommets, "" sans difference.
std::string Difference_des_paires(const Toutes_les_paires& a, const Toutes_les_paires& b, int n) {
    if (a.circuit != b.circuit) return "circuit";
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (a.chemin[i][j] != b.chemin[i][j] || a.sans_minimum[i][j] != b.sans_minimum[i][j] ||
                a.precedent[i][j] != b.precedent[i][j] || (a.chemin[i][j] && a.distance[i][j] != b.distance[i][j]))
                return "case " + std::to_string(i) + "," + std::to_string(j) + " : " + std::to_string(a.distance[i][j]) +
                       " par " + std::to_string(a.precedent[i][j]) + " au lieu de " + std::to_string(b.distance[i][j]) +
                       " par " + std::to_string(b.precedent[i][j]);
    return "";
}

// Chaque noyau de Floyd-Warshall donne exactement le calcul suivi pas a pas (celui de
// E, case par case) : distances, predecesseurs, chemins, circuits ; sur des graphes de 1
// a 100 sommets (toutes les fins de rangee), poids aux bornes des 32 bits, negatifs et
// circuits negatifs compris.
TEST(NoyauxDesPaires, CommeLeCalculSuivi) {
    ASSERT_EQ(std::string(Noyaux_des_paires().front().nom), "portable");
    EXPECT_EQ(&Noyau_des_paires_par_defaut(), &Noyaux_des_paires().back());
    static Toutes_les_paires attendues, obtenues;
    std::mt19937 hasard(1234);
    Sans_suivi sans_suivi;
    int avec_circuit = 0;
    for (int essai = 0; essai < 400; ++essai) {
        const int n = 1 + essai % 100;
        Matrice m = Matrice_vide(n);
        const int densite = 5 + static_cast<int>(hasard() % 95);
        const int negatifs = essai % 3 == 0 ? static_cast<int>(hasard() % 30) : 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                m.matrice[i][j] = i == j ? 0 : -1;
                if (static_cast<int>(hasard() % 100) >= densite) continue;
                const std::uint32_t tirage = hasard();
                if (static_cast<int>(tirage % 100) < negatifs)
                    m.matrice[i][j] = tirage % 7 == 0 ? std::numeric_limits<std::int32_t>::min()
                                                      : -2 - static_cast<std::int32_t>(tirage % 50);
                else
                    m.matrice[i][j] = tirage % 11 == 0 ? std::numeric_limits<std::int32_t>::max()
                                                       : static_cast<std::int32_t>(tirage % 1000);
            }
        Distances_entre_toutes_les_paires_suivies(m, attendues, sans_suivi);
        avec_circuit += attendues.circuit;
        for (const Noyau_des_paires& noyau : Noyaux_des_paires()) {
            Distances_entre_toutes_les_paires(m, obtenues, noyau);
            ASSERT_EQ(Difference_des_paires(obtenues, attendues, n), "")
                << noyau.nom << ", essai " << essai << ", " << n << " sommets :\n" << Texte_du_graphe(m);
        }
    }
    EXPECT_GT(avec_circuit, 50);
    EXPECT_LT(avec_circuit, 300);
    for (const Noyau_des_paires& noyau : Noyaux_des_paires()) std::printf("noyau des paires %s\n", noyau.nom);
}

}  // namespace
