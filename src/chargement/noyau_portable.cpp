// Noyau portable : octet par octet, jusqu'a la sentinelle ; la reference des autres.
#include "chargement/noyaux.h"
#include "commun/entier.h"

std::size_t Lot_portable(const char* debut, const char* fin, Valeurs_du_lot& lot, const char*& apres) {
    // 9 chiffres tiennent toujours dans 32 bits signes.
    constexpr std::ptrdiff_t CHIFFRES_MAX = 9;
    const auto octet = [](const char* p) { return static_cast<unsigned char>(*p); };
    std::size_t k = 0;
    apres = debut;
    for (const char* p = debut; k < LOT_MAX;) {
        while (Blanc(octet(p))) ++p;
        const bool negatif = *p == '-';
        if (negatif || *p == '+') ++p;
        const char* const chiffres = p;
        std::uint32_t absolue = 0;  // modulo 2^32 au-dela de 9 chiffres, rejetes ensuite
        for (; Chiffre(octet(p)); ++p) absolue = absolue * 10 + static_cast<std::uint32_t>(*p - '0');
        // Un entier colle a la fin peut continuer dans les octets pas encore lus.
        if (p == chiffres || p >= fin || p - chiffres > CHIFFRES_MAX) break;
        lot.valeurs[k++] = static_cast<std::int32_t>(negatif ? 0 - absolue : absolue);
        apres = p;
    }
    return k;
}
