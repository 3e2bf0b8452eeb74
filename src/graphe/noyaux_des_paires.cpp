#include "graphe/noyaux_des_paires.h"

#include <algorithm>

#include "commun/table_de_noyaux.h"

// Chaque fichier d'un jeu d'instructions donne son noyau et sa verification du
// processeur ; la construction le compile pour toute cible x86-64 et le nomme ici par
// GRAPHE_NOYAU_DES_PAIRES_<NOM> ; a l'execution, seul un processeur qui a ce jeu le prend.
#ifdef GRAPHE_NOYAU_DES_PAIRES_AVX2
void Etape_avx2(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n);
bool Processeur_avx2();
#endif
#ifdef GRAPHE_NOYAU_DES_PAIRES_AVX512
void Etape_avx512(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n);
bool Processeur_avx512_des_paires();
#endif

void Etape_portable(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n) {
    for (int i = 0; i < n; ++i) {
        const std::int64_t ik = d[i][k];
        if (ik >= SEUIL_SANS_CHEMIN) continue;
        for (int j = 0; j < n; ++j) {
            const std::int64_t x = std::max(ik + d[k][j], PLANCHER_DES_PAIRES);
            if (x < d[i][j]) {
                d[i][j] = x;
                p[i][j] = p[k][j];
            }
        }
    }
}

namespace {

const Entree_de_noyau<Noyau_des_paires> TABLE[] = {
    {{"portable", Etape_portable}, Partout, 0},
#ifdef GRAPHE_NOYAU_DES_PAIRES_AVX2
    {{"avx2", Etape_avx2}, Processeur_avx2, 1},
#endif
#ifdef GRAPHE_NOYAU_DES_PAIRES_AVX512
    {{"avx512", Etape_avx512}, Processeur_avx512_des_paires, 2},
#endif
};

}  // namespace

const std::vector<Noyau_des_paires>& Noyaux_des_paires() {
    static const std::vector<Noyau_des_paires> noyaux = Noyaux_executes(TABLE);
    return noyaux;
}

const Noyau_des_paires& Noyau_des_paires_par_defaut() { return Noyaux_des_paires().back(); }
