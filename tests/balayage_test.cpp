#include "balayage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include "aides.h"
#include "chargement.h"

namespace {

bool Disponible(Noyau noyau) {
    const auto& n = Noyaux_disponibles();
    return std::find(n.begin(), n.end(), noyau) != n.end();
}

// Le choix a l'execution : le portable partout, en premier ; l'AVX-512 des que le
// processeur l'execute (sinon toute la suite ne passerait que par le portable).
TEST(Balayage, NoyauxDisponibles) {
    ASSERT_FALSE(Noyaux_disponibles().empty());
    EXPECT_EQ(Noyaux_disponibles().front(), Noyau::portable);
    EXPECT_EQ(Noyau_par_defaut(), Noyaux_disponibles().back());
#if GRAPHE_AVX512
    __builtin_cpu_init();
    const bool processeur = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                            __builtin_cpu_supports("bmi2");
    EXPECT_EQ(Disponible(Noyau::avx512), processeur);
    if (!processeur) std::printf("Ce processeur n'execute pas le noyau AVX-512 : seul le portable est verifie.\n");
#else
    EXPECT_FALSE(Disponible(Noyau::avx512));
#endif
}

// Un noyau absent de ce processeur ou de cette construction lit quand meme, par le portable.
TEST(Balayage, NoyauIndisponibleRemplaceParLePortable) {
    for (const Noyau noyau : {Noyau::portable, Noyau::avx512}) {
        Source_texte source(std::string(100, ' ') + "2\n0 1 5\n1 0 -7\n-1\n" + std::string(100, ' '));
        Matrice m = Matrice_vide(7);
        Memoire_de_chargement memoire;
        const Chargement r = Lire_graphe(source, m, memoire, noyau);
        EXPECT_EQ(r.etat, Chargement::charge) << Nom(noyau);
        EXPECT_EQ(m.matrice[0][1], 5) << Nom(noyau);
        EXPECT_EQ(m.matrice[1][0], -7) << Nom(noyau);
    }
}

}  // namespace
