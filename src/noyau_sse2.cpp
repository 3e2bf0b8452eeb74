// Noyau SSE2 : fenetres de 64 octets classees d'un bloc, chiffres convertis par mots de
// 8 octets petit-boutistes.
#include <cstdint>
#include <cstring>

#include "noyaux.h"

#if GRAPHE_SSE2
#include <emmintrin.h>

namespace {

// Un bit par octet de la fenetre, le bit i pour l'octet i.
struct Classes {
    std::uint64_t chiffres, signes, moins, autres;
};

Classes Classe(const char* fenetre) {
    Classes c{0, 0, 0, 0};
    const auto bits = [](__m128i v) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(v)));
    };
    // x - bas <= etendue, sans signe.
    const auto entre = [](__m128i x, char bas, char etendue) {
        const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8(bas));
        return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(etendue)), d);
    };
    for (int k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fenetre + 16 * k));
        const __m128i chiffre = entre(x, '0', 9);
        const __m128i blanc = _mm_or_si128(entre(x, '\t', '\r' - '\t'), _mm_cmpeq_epi8(x, _mm_set1_epi8(' ')));
        const __m128i moins = _mm_cmpeq_epi8(x, _mm_set1_epi8('-'));
        const __m128i signe = _mm_or_si128(moins, _mm_cmpeq_epi8(x, _mm_set1_epi8('+')));
        c.chiffres |= bits(chiffre) << (16 * k);
        c.signes |= bits(signe) << (16 * k);
        c.moins |= bits(moins) << (16 * k);
        c.autres |= bits(_mm_or_si128(_mm_or_si128(chiffre, blanc), signe)) << (16 * k);
    }
    c.autres = ~c.autres;
    return c;
}

// Valeur des n chiffres (1 a 8) qui commencent en texte.
std::uint32_t Valeur(const char* texte, unsigned n) {
    std::uint64_t mot;
    std::memcpy(&mot, texte, sizeof mot);
    mot = (mot & 0x0F0F0F0F0F0F0F0FULL) << (8 * (8 - n));  // zeros de tete
    mot = (mot * 2561) >> 8;
    mot = ((mot & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((mot & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
}

}  // namespace

// Lit, fenetre apres fenetre tant que [debut, fin) en a une entiere, les entiers que
// rien ne rend douteux : finis avant le dernier octet de leur fenetre (la suite de
// celui-ci est inconnue), de 8 chiffres au plus, avant tout octet qui n'est ni blanc
// ni chiffre ni signe et tout signe sans chiffre derriere. apres : juste apres le
// dernier chiffre lu.

std::size_t Lot_sse2(const char* debut, const char* fin, Lot_lu& lot, const char*& apres) {
    const auto premier = [](std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); };
    const std::uint64_t manque = std::uint64_t{1} << 63;  // pas de bit : le dernier octet fait limite
    std::size_t k = 0;
    apres = debut;
    constexpr std::ptrdiff_t FENETRE = 64;
    // Une fenetre tient au plus 32 entiers. La suivante commence juste apres le dernier
    // chiffre lu, donc jamais juste apres un signe ; un entier coupe par la fin d'une
    // fenetre est lu entier dans la suivante.
    while (fin - apres >= FENETRE && k + FENETRE / 2 <= LOT_MAX) {
        const char* const fenetre = apres;
        const Classes c = Classe(fenetre);
        std::uint64_t debuts = c.chiffres & ~(c.chiffres << 1);
        std::uint64_t fins = c.chiffres & ~(c.chiffres >> 1);
        const std::uint64_t moins = c.moins << 1;  // bit i : un '-' precede l'octet i
        const unsigned limite = premier(c.autres | (c.signes & ~(c.chiffres >> 1)) | manque);
        for (; debuts != 0; debuts &= debuts - 1, fins &= fins - 1) {
            const unsigned d = premier(debuts), f = premier(fins);
            if (f >= limite || f - d >= 8) break;
            const std::int64_t absolue = Valeur(fenetre + d, f - d + 1);
            lot.valeurs[k] = static_cast<std::int32_t>((moins >> d) & 1 ? -absolue : absolue);
            lot.positions[k++] = static_cast<std::uint32_t>(fenetre + d - debut);
            apres = fenetre + f + 1;
        }
        if (apres == fenetre) break;
    }
    return k;
}

#endif
