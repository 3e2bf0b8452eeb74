// Lecture d'un entier formate sur toute source de caracteres : la console comme le
// tampon du chargement suivent ainsi les memes regles.
#ifndef GRAPHE_ENTIER_H
#define GRAPHE_ENTIER_H

#include <cstdint>
#include <string>

enum class Lecture {
    entier,        // valeur lue
    fin,           // fin du texte avant tout chiffre
    invalide,      // ce qui suit les blancs n'est pas un entier ; un signe seul est consomme,
                   // l'octet fautif reste a lire
    hors_limites,  // entier hors de l'intervalle des 32 bits signes ; ses chiffres sont lus
};

constexpr int FIN_DU_TEXTE = std::char_traits<char>::eof();

// Blancs du C : espace, \t, \n, \v, \f, \r.
inline bool Blanc(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool Chiffre(int c) { return c >= '0' && c <= '9'; }

// Texte : int Courant() rend le caractere courant (unsigned char) ou FIN_DU_TEXTE,
// int Avance() passe au suivant et le rend.
// Blancs (fins de ligne comprises), signe facultatif, chiffres ; ce qui suit les
// chiffres reste a lire. Chaque fin de ligne sautee incremente ligne, qui designe
// ainsi la ligne ou commence l'entier.
template <class Texte>
Lecture Lire_entier_formate(Texte& texte, std::int32_t& valeur, std::int64_t& ligne) {
    int c = texte.Courant();
    while (Blanc(c)) {
        if (c == '\n') ++ligne;
        c = texte.Avance();
    }
    const bool negatif = c == '-';
    if (c == '+' || c == '-') c = texte.Avance();
    if (c == FIN_DU_TEXTE) return Lecture::fin;
    if (!Chiffre(c)) return Lecture::invalide;

    // Valeur absolue plafonnee juste au-dela de 2^31 : la suite des chiffres est lue sans debordement.
    constexpr std::int64_t plafond = std::int64_t{1} << 31;
    std::int64_t absolue = 0;
    for (; Chiffre(c); c = texte.Avance())
        if (absolue <= plafond) absolue = absolue * 10 + (c - '0');
    if (absolue > (negatif ? plafond : plafond - 1)) return Lecture::hors_limites;
    valeur = static_cast<std::int32_t>(negatif ? -absolue : absolue);
    return Lecture::entier;
}

#endif
