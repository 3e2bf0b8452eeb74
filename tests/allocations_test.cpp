// Un chargement n'alloue rien : sa memoire est prise une fois, au demarrage, et une
// allocation refusee ne peut donc pas l'interrompre. operator new est remplace ici pour
// tout l'executable des tests ; il compte les allocations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "aides.h"
#include "chargement.h"

namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t taille) {
    ++allocations;
    if (void* p = std::malloc(taille ? taille : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(Allocations, UnChargementNAlloueRien) {
    std::string texte = "100\n";
    for (int i = 0; i < 50000; ++i) texte += std::to_string(i % 100) + " " + std::to_string(i % 97) + " " + std::to_string(i) + "\n";
    texte += "-1\n";
    for (const Noyau noyau : Noyaux_disponibles())
        for (const std::ptrdiff_t capacite : {std::ptrdiff_t{64}, CAPACITE_TAMPON}) {
            Memoire_de_chargement memoire(capacite);
            Source_texte source(texte, 1000);
            Matrice m = Matrice_vide(7);
            const long avant = allocations;
            const Chargement r = Lire_graphe(source, m, memoire, noyau);
            const long pendant = allocations - avant;
            EXPECT_EQ(r.etat, Chargement::charge) << Nom(noyau) << ' ' << capacite;
            EXPECT_EQ(pendant, 0) << Nom(noyau) << ' ' << capacite;
        }
}

}  // namespace
