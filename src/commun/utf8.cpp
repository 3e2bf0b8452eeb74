/*
 * Cuts a text into units, each a valid UTF-8 sequence or a lone invalid byte, and writes them as a
 * terminal may show them. Decoupe validates with Sequence_utf8, then Colonnes decides between
 * showing and escaping. Ecrit_affiche walks the text through Pour_chaque_unite, which carries one
 * fact from unit to unit: whether the previous one was shown as is.
 */
#include "commun/utf8.h"

#include <cstdio>
#include <iterator>

#include "commun/largeurs_unicode.h"

namespace {

// Binary search: the ranges must be sorted and disjoint, with debut and fin both included.
template <std::size_t N>
bool Dans(const Plage (&plages)[N], std::uint32_t point) {
    std::size_t bas = 0, haut = N;
    while (bas < haut) {
        const std::size_t milieu = (bas + haut) / 2;
        if (point > plages[milieu].fin)
            bas = milieu + 1;
        else if (point < plages[milieu].debut)
            haut = milieu;
        else
            return true;
    }
    return false;
}

}  // namespace

std::size_t Sequence_utf8(const unsigned char* o, std::size_t reste, std::uint32_t& point) {
    if (reste == 0) return 0;
    std::size_t n = 0;
    if (o[0] < 0x80) {
        n = 1, point = o[0];
    } else if (o[0] >= 0xC2 && o[0] <= 0xDF) {
        n = 2, point = o[0] & 0x1Fu;
    } else if (o[0] >= 0xE0 && o[0] <= 0xEF) {
        n = 3, point = o[0] & 0x0Fu;
    } else if (o[0] >= 0xF0 && o[0] <= 0xF4) {
        n = 4, point = o[0] & 0x07u;
    } else {
        return 0;
    }
    if (n > reste) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((o[k] & 0xC0) != 0x80) return 0;
        point = point << 6 | (o[k] & 0x3Fu);
    }
    // Smallest point allowed for each length: E0 80 80 has the right shape but gives 0, below
    // 0x800, so it is refused as overlong.
    const std::uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < minimum[n] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
    return n;
}

int Colonnes(std::uint32_t point) {
    if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return -1;
    // Un nom pourrait reordonner ce que l'on voit, ou cacher ce qu'il contient.
    if (Dans(INVISIBLES, point)) return -1;
    if (Dans(SANS_CHASSE, point)) return 0;
    if (Dans(LARGES, point)) return 2;
    return 1;
}

Unite Decoupe(const std::string& texte, std::size_t position, bool precedente_telle) {
    std::uint32_t point;
    const auto* o = reinterpret_cast<const unsigned char*>(texte.data()) + position;
    const std::size_t n = Sequence_utf8(o, texte.size() - position, point);
    if (n == 0) return {1, 4, true};
    const int colonnes = Colonnes(point);
    // Every byte of the sequence is escaped, so a two-byte mark without a base takes 8 columns.
    if (colonnes < 0 || (colonnes == 0 && !precedente_telle)) return {n, 4 * static_cast<int>(n), true};
    return {n, colonnes, false};
}

void Ecrit_unite(std::string& sortie, const std::string& texte, std::size_t position, const Unite& u) {
    if (!u.echappee) {
        sortie.append(texte, position, u.octets);
        return;
    }
    // Backslash, x, two digits and the final nul: exactly 5. The cast to unsigned char keeps bytes
    // from 0x80 up at two digits.
    char hexa[5];
    for (std::size_t k = 0; k < u.octets; ++k) {
        std::snprintf(hexa, sizeof hexa, "\\x%02X", static_cast<unsigned char>(texte[position + k]));
        sortie += hexa;
    }
}

void Ecrit_affiche(std::string& sortie, const std::string& texte) {
    Pour_chaque_unite(texte, [&](std::size_t p, const Unite& u) {
        Ecrit_unite(sortie, texte, p, u);
        return true;
    });
}
