/*
 * Shows a list of entries with their keys and turns a typed line into the position of the chosen
 * entry. Texts and keys are matched by index, so both must have the same order and count.
 */
#include "dialogue/menu.h"

#include <cctype>
#include <limits>

namespace {

char Minuscule(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Majuscule(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

Menu::Menu(const char* n, int t, const char* const c[], const char* a)
    : nom(n), taille(t), composants(c, c + t), acces(a) {}

void Menu::Affiche(std::ostream& out) const {
    out << "\n \t \t*** " << nom << " ***\n \n";
    for (int i = 0; i < taille; ++i) out << "\t [" << acces[i] << "] : " << composants[i] << " \n";
    out << "\n Votre choix ? \n";
    out.flush();
}

int Menu::Reponse(std::istream& in, std::ostream* refus) {
    // Touches telles que stockees, puis en minuscules ; acces reste en majuscules.
    std::string acceptees = acces;
    // acces serves as scratch space: CASLQ makes acceptees CASLQcaslq, then returns to upper case
    // for the lookup below.
    for (char& k : acces) k = Minuscule(k);
    acceptees += acces;
    for (char& k : acces) k = Majuscule(k);

    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) return -1;
        const bool prise = acceptees.find(static_cast<char>(c)) != std::string::npos;
        // Only the first character of a line counts, so "Charge" answers C. After a bare '\n'
        // there is nothing to skip, and ignore would swallow the next line.
        if (c != '\n') in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if (prise) return est_dans(Majuscule(static_cast<char>(c)), acces);
        if (refus && c != '\n') {
            *refus << "Choix inconnu : tapez ";
            // Five keys give "C, A, S, L ou Q."
            for (std::size_t k = 0; k < acces.size(); ++k)
                *refus << acces[k] << (k + 2 < acces.size() ? ", " : k + 2 == acces.size() ? " ou " : ".");
            *refus << std::endl;
        }
    }
}

int Menu::est_dans(char c, const std::string& s) {
    const auto position = s.find(c);
    return position == std::string::npos ? -1 : static_cast<int>(position);
}
