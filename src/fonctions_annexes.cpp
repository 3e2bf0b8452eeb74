/*
 * Puts a question to a stream and reads back one bounded line, and parses 32-bit integers straight
 * from a stream buffer, leaving the character after each one unread.
 */
#include "fonctions_annexes.h"

namespace {

constexpr int FIN = std::char_traits<char>::eof();

bool Blanc(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool Chiffre(int c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Interrogation(const std::string& s, std::string& c, std::istream& in, std::ostream& out) {
    out << "\n " << s << " \n";
    out.flush();
    c.clear();
    if (!out) return false;
    // At the length limit the rest of the line stays in the stream for the next read.
    while (c.size() < LONGUEUR_REPONSE_MAX) {
        const int lu = in.get();
        if (lu == FIN) break;
        c.push_back(static_cast<char>(lu));
        if (lu == '\n') break;
    }
    // An empty line still holds its '\n' here, so it succeeds with c empty.
    if (c.empty()) return false;
    if (c.back() == '\n') c.pop_back();
    return true;
}

Lecture Lire_entier(std::streambuf& texte, std::int32_t& valeur, long& ligne) {
    int c = texte.sgetc();
    while (Blanc(c)) {
        // The newline ending a number is counted by the next call, so ligne still names that
        // number's line.
        if (c == '\n') ++ligne;
        c = texte.snextc();
    }
    const bool negatif = c == '-';
    if (c == '+' || c == '-') c = texte.snextc();
    if (c == FIN) return Lecture::fin;
    if (!Chiffre(c)) return Lecture::invalide;

    // Valeur absolue plafonnee juste au-dela de 2^31 : la suite des chiffres est lue sans debordement.
    constexpr std::int64_t plafond = std::int64_t{1} << 31;
    std::int64_t absolue = 0;
    for (; Chiffre(c); c = texte.snextc())
        if (absolue <= plafond) absolue = absolue * 10 + (c - '0');
    // -2147483648 passes but 2147483648 does not, and valeur is then left unchanged.
    if (absolue > (negatif ? plafond : plafond - 1)) return Lecture::hors_limites;
    valeur = static_cast<std::int32_t>(negatif ? -absolue : absolue);
    return Lecture::entier;
}
