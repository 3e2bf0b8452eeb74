// Noyau portable : octet par octet, sans tampon de travail ; la reference des autres.
#include "entier.h"
#include "noyaux.h"

std::size_t Lot_portable(const char* debut, const char* fin, Lot_lu& lot, const char*& apres) {
    // 9 chiffres tiennent toujours dans 32 bits signes.
    constexpr std::ptrdiff_t CHIFFRES_MAX = 9;
    std::size_t k = 0;
    apres = debut;
    for (const char* p = debut; k < LOT_MAX;) {
        while (p < fin && Blanc(static_cast<unsigned char>(*p))) ++p;
        if (p == fin) break;
        const bool negatif = *p == '-';
        if (negatif || *p == '+') ++p;
        const char* const chiffres = p;
        std::int32_t absolue = 0;
        for (; p < fin && Chiffre(static_cast<unsigned char>(*p)) && p - chiffres < CHIFFRES_MAX; ++p)
            absolue = absolue * 10 + (*p - '0');
        if (p == chiffres || p == fin || Chiffre(static_cast<unsigned char>(*p))) break;
        lot.valeurs[k] = negatif ? -absolue : absolue;
        lot.positions[k++] = static_cast<std::uint32_t>(chiffres - debut);
        apres = p;
    }
    return k;
}
