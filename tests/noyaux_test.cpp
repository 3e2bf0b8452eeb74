#include "chargement/noyaux.h"

#include <gtest/gtest.h>

#include "aides.h"
#include "chargement/chargement.h"

#include <cstdio>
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
