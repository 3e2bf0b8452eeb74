// Noyau AVX2 de Floyd-Warshall, compile par attributs de cible : il n'est dans la table
// (noyaux_des_paires.cpp) que si Processeur_avx2() le dit. Quatre cases par tour ; les
// predecesseurs, de 32 bits, prennent le masque des distances, de 64, resserre.
#include <immintrin.h>

#include <algorithm>

#include "graphe/noyaux_des_paires.h"

#define GRAPHE_CIBLE_AVX2_PAIRES __attribute__((target("avx2")))

namespace {

GRAPHE_CIBLE_AVX2_PAIRES inline void Rangee(std::int64_t* di, std::int32_t* pi, const std::int64_t* dk,
                                            const std::int32_t* pk, std::int64_t ik, int n) {
    const __m256i vik = _mm256_set1_epi64x(ik), plancher = _mm256_set1_epi64x(PLANCHER_DES_PAIRES);
    // Picks the low 32-bit half of each 64-bit mask, lanes 0, 2, 4 and 6, into the low 128 bits. A
    // comparison mask is all ones or all zeros, so that half keeps the whole verdict for the
    // 32-bit predecessors.
    const __m256i moities_basses = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        __m256i d = _mm256_add_epi64(vik, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dk + j)));
        // AVX2 has no signed 64-bit maximum, so a comparison and a blend do it: d stays where it
        // is above plancher, and plancher replaces it elsewhere.
        d = _mm256_blendv_epi8(plancher, d, _mm256_cmpgt_epi64(d, plancher));
        const __m256i abaissees = _mm256_cmpgt_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(di + j)), d);
        if (_mm256_testz_si256(abaissees, abaissees)) continue;
        _mm256_maskstore_epi64(reinterpret_cast<long long*>(di + j), abaissees, d);
        const __m128i sur_32 = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(abaissees, moities_basses));
        _mm_maskstore_epi32(pi + j, sur_32, _mm_loadu_si128(reinterpret_cast<const __m128i*>(pk + j)));
    }
    // The last n % 4 cells, by the same rule: with n = 10, the vector loop covers 0 to 7 and this
    // one 8 and 9.
    for (; j < n; ++j) {
        const std::int64_t d = std::max(ik + dk[j], PLANCHER_DES_PAIRES);
        if (d < di[j]) {
            di[j] = d;
            pi[j] = pk[j];
        }
    }
}

}  // namespace

GRAPHE_CIBLE_AVX2_PAIRES void Etape_avx2(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n) {
    for (int i = 0; i < n; ++i) {
        // Read once before the row is written: when i == k, Rangee may lower d[i][k] itself.
        const std::int64_t ik = d[i][k];
        if (ik < SEUIL_SANS_CHEMIN) Rangee(d[i], p[i], d[k], p[k], ik, n);
    }
}

bool Processeur_avx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
