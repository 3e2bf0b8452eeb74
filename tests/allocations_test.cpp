// Un chargement n'alloue rien : sa memoire est prise une fois, au demarrage, et une
// allocation refusee ne peut donc pas l'interrompre. operator new est remplace pour tout
// cet executable, a part des autres tests : AddressSanitizer garde dans ceux-la ses
// verifications de new et delete.
#include <gtest/gtest.h>

#include "lectures.h"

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
    for (const bool par_le_nom : {false, true})
        EXPECT_EQ(Pour_chaque_noyau_et_lecteur({{64, 1000}, {CAPACITE_TAMPON, 1000}}, [&](const Noyau& noyau, const Lecteur& lecteur,
                                                                                         Memoire_de_chargement& memoire) {
                      Source_texte source(texte, lecteur.morceau);
                      Matrice m = Matrice_vide(7);
                      const long avant = Allocations_faites();
                      const Chargement r =
                          par_le_nom ? Charge_fichier(nom, m, memoire, noyau) : Lire_graphe(source, m, memoire, noyau);
                      const long pendant = Allocations_faites() - avant;
                      if (r.etat != Chargement::charge) return "refuse : " + r.raison;
                      if (pendant != 0) return std::to_string(pendant) + " allocations";
                      return m.matrice[99][49999 % 97] == 49999 ? std::string() : std::string("graphe faux");
                  }),
                  "")
            << (par_le_nom ? "Charge_fichier" : "Lire_graphe");
}

}  // namespace
