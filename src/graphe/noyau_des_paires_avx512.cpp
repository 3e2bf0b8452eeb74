// Noyau AVX-512 (F et VL) de Floyd-Warshall, compile par attributs de cible : il n'est
// dans la table (noyaux_des_paires.cpp) que si Processeur_avx512_des_paires() le dit.
// Huit cases par tour : somme, plancher (seulement si ik < 0 : sinon la somme ne peut
// passer sous lui), comparaison, puis les distances et les predecesseurs ecrits sous le
// masque des cases abaissees.
#include "graphe/noyaux_des_paires.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#define GRAPHE_CIBLE_AVX512_PAIRES __attribute__((target("avx512f,avx512vl")))

namespace {

template <bool PLANCHER>
GRAPHE_CIBLE_AVX512_PAIRES inline void Huit(std::int64_t* di, std::int32_t* pi, const std::int64_t* dk,
                                            const std::int32_t* pk, __m512i ik, __m512i plancher, __mmask8 cases) {
    __m512i d = _mm512_add_epi64(ik, _mm512_maskz_loadu_epi64(cases, dk));
    if (PLANCHER) d = _mm512_max_epi64(d, plancher);
    const __mmask8 abaissees = _mm512_mask_cmplt_epi64_mask(cases, d, _mm512_maskz_loadu_epi64(cases, di));
    if (abaissees == 0) return;  // le plus souvent, et une ecriture masquee vide coute
    _mm512_mask_storeu_epi64(di, abaissees, d);
    _mm256_mask_storeu_epi32(pi, abaissees, _mm256_maskz_loadu_epi32(abaissees, pk));
}

template <bool PLANCHER>
GRAPHE_CIBLE_AVX512_PAIRES inline void Rangee(std::int64_t* di, std::int32_t* pi, const std::int64_t* dk,
                                              const std::int32_t* pk, std::int64_t ik, int n) {
    const __m512i vik = _mm512_set1_epi64(ik), plancher = _mm512_set1_epi64(PLANCHER_DES_PAIRES);
    int j = 0;
    // Seize cases par tour : deux comparaisons, un seul saut quand rien ne baisse.
    for (; j + 16 <= n; j += 16) {
        __m512i d0 = _mm512_add_epi64(vik, _mm512_loadu_si512(dk + j));
        __m512i d1 = _mm512_add_epi64(vik, _mm512_loadu_si512(dk + j + 8));
        if (PLANCHER) d0 = _mm512_max_epi64(d0, plancher), d1 = _mm512_max_epi64(d1, plancher);
        const __mmask8 a0 = _mm512_cmplt_epi64_mask(d0, _mm512_loadu_si512(di + j));
        const __mmask8 a1 = _mm512_cmplt_epi64_mask(d1, _mm512_loadu_si512(di + j + 8));
        if ((a0 | a1) == 0) continue;
        _mm512_mask_storeu_epi64(di + j, a0, d0);
        _mm512_mask_storeu_epi64(di + j + 8, a1, d1);
        const __mmask16 a = static_cast<__mmask16>(a0 | (a1 << 8));
        _mm512_mask_storeu_epi32(pi + j, a, _mm512_maskz_loadu_epi32(a, pk + j));
    }
    for (; j + 8 <= n; j += 8) Huit<PLANCHER>(di + j, pi + j, dk + j, pk + j, vik, plancher, 0xFF);
    if (j < n)
        Huit<PLANCHER>(di + j, pi + j, dk + j, pk + j, vik, plancher, static_cast<__mmask8>((1u << (n - j)) - 1));
}

}  // namespace

GRAPHE_CIBLE_AVX512_PAIRES void Etape_avx512(Distances_des_paires d, Predecesseurs_des_paires p, int k, int n) {
    for (int i = 0; i < n; ++i) {
        const std::int64_t ik = d[i][k];
        // Sans chemin de i a k, rien ne passe par k ; la rangee k elle-meme ne change que
        // si d[k][k] < 0.
        if (ik >= SEUIL_SANS_CHEMIN || (i == k && ik >= 0)) continue;
        if (ik < 0)
            Rangee<true>(d[i], p[i], d[k], p[k], ik, n);
        else
            Rangee<false>(d[i], p[i], d[k], p[k], ik, n);
    }
}

bool Processeur_avx512_des_paires() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
}
