#include "noyaux.h"

#include <gtest/gtest.h>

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

}  // namespace
