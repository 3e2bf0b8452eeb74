// Un chargement n'alloue rien : sa memoire est prise une fois, au demarrage, et une
// allocation refusee ne peut donc pas l'interrompre. operator new est remplace pour tout
// cet executable, a part des autres tests : AddressSanitizer garde dans ceux-la ses
// verifications de new et delete.
#include <gtest/gtest.h>

#include "aides.h"
#include "chargement.h"
#include "noyaux.h"

// Nombre d'appels de operator new depuis le lancement. Dans compte_allocations.cpp : un
// operator delete remplace visible ici serait melange par GCC a ses appelants.
long Allocations_faites();

namespace {

TEST(Allocations, UnChargementNAlloueRien) {
    std::string texte = "100\n";
    for (int i = 0; i < 50000; ++i) texte += std::to_string(i % 100) + " " + std::to_string(i % 97) + " " + std::to_string(i) + "\n";
    texte += "-1\n";
    Dossier_temporaire dossier;
    const std::string nom = dossier.Ecrit("graphe.txt", texte);
    for (const Noyau& noyau : Noyaux())
        for (const std::ptrdiff_t capacite : {std::ptrdiff_t{64}, CAPACITE_TAMPON})
            for (const bool par_le_nom : {false, true}) {
                const std::string rangee = std::string(noyau.nom) + ' ' + std::to_string(capacite) +
                                           (par_le_nom ? " Charge_fichier" : " Lire_graphe");
                Memoire_de_chargement memoire(capacite, noyau);
                Source_texte source(texte, 1000);
                Matrice m = Matrice_vide(7);
                const long avant = Allocations_faites();
                const Chargement r =
                    par_le_nom ? Charge_fichier(nom, m, memoire) : Lire_graphe(source, m, memoire);
                const long pendant = Allocations_faites() - avant;
                EXPECT_EQ(r.etat, Chargement::charge) << rangee;
                EXPECT_EQ(pendant, 0) << rangee;
                EXPECT_EQ(m.matrice[99][49999 % 97], 49999) << rangee;
            }
}

}  // namespace
