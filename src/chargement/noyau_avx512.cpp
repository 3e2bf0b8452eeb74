// Noyau AVX-512 (F, BW, VBMI, VBMI2, BMI, BMI2 et POPCNT), compile par attributs de
// cible : le reste du programme n'en depend pas et il n'est dans la table des noyaux
// (noyaux.cpp) que si Processeur_avx512() le dit. Construit sur x86-64 seulement.
//
// Chaque fenetre de 64 octets est classee d'un bloc ; les positions du premier et du
// dernier chiffre de ses entiers sont compactees, puis les chiffres de 16 entiers a la
// fois rassembles, cadres a droite, dans des mots de 8 octets et convertis ensemble.
#include "chargement/noyaux.h"

// GCC 12 voit a tort des variables non initialisees dans ses propres intrinseques AVX-512.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

#include <cstdint>

// Les fonctions du processeur dont le noyau se sert : la seule liste, pour la
// compilation comme pour le choix a l'execution.
#define GRAPHE_FONCTIONS_AVX512(F) \
    F("avx512f") F("avx512bw") F("avx512vbmi") F("avx512vbmi2") F("bmi") F("bmi2") F("popcnt")
#define GRAPHE_AVEC_VIRGULE(fonction) fonction ","
#define GRAPHE_ET_SUPPORTEE(fonction) &&__builtin_cpu_supports(fonction)
#define GRAPHE_CIBLE_AVX512 __attribute__((target(GRAPHE_FONCTIONS_AVX512(GRAPHE_AVEC_VIRGULE) "avx512f")))

namespace {

// Octets que le noyau classe d'un bloc : plus courts, les octets vont au noyau portable.
constexpr std::ptrdiff_t FENETRE = 64;

// Valeurs absolues des entiers i a i + 15 de la fenetre x (chiffres deja ramenes a 0-9),
// dont premiers et derniers sont les positions, compactees, des premiers et derniers
// chiffres ; chaque entier a au plus 8 chiffres. Au-dela du nombre d'entiers, n'importe quoi.
GRAPHE_CIBLE_AVX512 __m512i Seize_valeurs(__m512i x, __m512i premiers, __m512i derniers, unsigned i) {
    // Octet b du mot j : le chiffre de rang b - 7 compte depuis le dernier de l'entier i + j.
    const __m512i rang = _mm512_set1_epi64(0x0001020304050607);
    const __m512i vers_mots =
        _mm512_set_epi64(0x0707070707070707, 0x0606060606060606, 0x0505050505050505, 0x0404040404040404,
                         0x0303030303030303, 0x0202020202020202, 0x0101010101010101, 0x0000000000000000);
    __m512i mots[2];
    for (unsigned moitie = 0; moitie < 2; ++moitie) {
        const __m512i entier = _mm512_add_epi8(vers_mots, _mm512_set1_epi8(static_cast<char>(i + 8 * moitie)));
        const __m512i position = _mm512_sub_epi8(_mm512_permutexvar_epi8(entier, derniers), rang);
        // Zeros de tete la ou la position precede le premier chiffre (ou la fenetre).
        const __mmask64 chiffre = _mm512_cmpge_epi8_mask(position, _mm512_permutexvar_epi8(entier, premiers));
        mots[moitie] = _mm512_maskz_permutexvar_epi8(chiffre, position, x);
    }
    // Paires de chiffres, puis groupes de 4 (au plus 9999), puis les deux moities d'un mot.
    for (__m512i& mot : mots) {
        mot = _mm512_maddubs_epi16(mot, _mm512_set1_epi16(0x010A));
        mot = _mm512_madd_epi16(mot, _mm512_set1_epi32(0x00010064));
    }
    const __m512i valeurs = _mm512_madd_epi16(_mm512_packus_epi32(mots[0], mots[1]), _mm512_set1_epi32(0x00012710));
    // packus entrelace les deux moities par voies de 128 bits : on remet les entiers dans l'ordre.
    return _mm512_permutexvar_epi32(_mm512_set_epi32(15, 14, 11, 10, 7, 6, 3, 2, 13, 12, 9, 8, 5, 4, 1, 0), valeurs);
}

GRAPHE_CIBLE_AVX512 std::uint64_t Egal(__m512i x, char c) { return _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8(c)); }

}  // namespace

GRAPHE_CIBLE_AVX512 std::size_t Lot_avx512(const char* debut, const char* fin, Valeurs_du_lot& lot,
                                           const char*& apres) {
    if (fin - debut < FENETRE) return Lot_portable(debut, fin, lot, apres);
    const __m512i octets =
        _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40,
                        39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16,
                        15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    std::size_t k = 0;
    apres = debut;
    // Fenetres a pas fixe, dont l'adresse n'attend aucun calcul. Chacune prend les entiers
    // qui finissent dans sa zone, de plancher a 62 : le suivant de leur dernier chiffre y
    // est connu, et leurs 8 chiffres au plus, avec le signe, y tiennent (hors de la
    // premiere fenetre, plancher = 8). Les zones se suivent sans trou ; une zone tient au
    // plus 32 entiers.
    // 55 = 63 - 8 : le plus grand pas qui laisse a chaque entier sa place dans une
    // fenetre. Un pas de 64, l'entier coupe porte d'une fenetre a l'autre, y mettrait
    // plus de 16 entiers d'un graphe courant, donc deux tours de conversion : mesure plus
    // lent, comme les pas plus courts.
    constexpr std::ptrdiff_t PAS = 55;
    unsigned plancher = 0;
    for (const char* fenetre = debut; fin - fenetre >= FENETRE && k + 32 <= LOT_MAX; fenetre += PAS, plancher = 8) {
        const __m512i texte = _mm512_loadu_si512(fenetre);
        const __m512i x = _mm512_sub_epi8(texte, _mm512_set1_epi8('0'));
        const std::uint64_t chiffres = _mm512_cmplt_epu8_mask(x, _mm512_set1_epi8(10));
        const std::uint64_t blancs =
            Egal(texte, ' ') |
            _mm512_cmplt_epu8_mask(_mm512_sub_epi8(texte, _mm512_set1_epi8('\t')), _mm512_set1_epi8(5));
        const std::uint64_t moins = Egal(texte, '-');
        const std::uint64_t signes = moins | Egal(texte, '+');
        const std::uint64_t zone = (~std::uint64_t{0} >> 1) & (~std::uint64_t{0} << plancher);
        const std::uint64_t doutes = (~(chiffres | blancs | signes) | (signes & ~(chiffres >> 1))) & zone;
        const std::uint64_t toutes_fins = chiffres & ~(chiffres >> 1);
        const std::uint64_t fins = _bzhi_u64(toutes_fins & zone, static_cast<unsigned>(_tzcnt_u64(doutes)));
        // Sans les debuts des entiers finis avant la zone (lus par la fenetre precedente).
        const std::uint64_t avant = toutes_fins & ((std::uint64_t{1} << plancher) - 1);
        const std::uint64_t debuts =
            chiffres & ~(chiffres << 1) & ~(avant ? ~std::uint64_t{0} >> __builtin_clzll(avant) : 0);
        const __m512i premiers = _mm512_maskz_compress_epi8(debuts, octets);
        const __m512i derniers = _mm512_maskz_compress_epi8(fins, octets);
        const unsigned entiers = static_cast<unsigned>(_mm_popcnt_u64(fins));
        // Au plus 8 chiffres : le premier entier plus long arrete le lot (cas rare).
        const std::uint64_t longs =
            _bzhi_u64(_mm512_cmpgt_epu8_mask(_mm512_sub_epi8(derniers, premiers), _mm512_set1_epi8(7)), entiers);
        const unsigned n = longs ? static_cast<unsigned>(_tzcnt_u64(longs)) : entiers;
        const std::uint64_t negatifs = _pext_u64(moins << 1, debuts);
        for (unsigned i = 0; i < n; i += 16) {
            __m512i valeurs = Seize_valeurs(x, premiers, derniers, i);
            valeurs =
                _mm512_mask_sub_epi32(valeurs, static_cast<__mmask16>(negatifs >> i), _mm512_setzero_si512(), valeurs);
            _mm512_storeu_si512(lot.valeurs + k + i, valeurs);
        }
        k += n;
        if (n > 0) apres = fenetre + _tzcnt_u64(_pdep_u64(std::uint64_t{1} << (n - 1), fins)) + 1;
        if (longs || doutes) break;
    }
    return k;
}

bool Processeur_avx512() {
    __builtin_cpu_init();
    return true GRAPHE_FONCTIONS_AVX512(GRAPHE_ET_SUPPORTEE);
}
