/*
 * Turns the command line into an exit status, or -1 to let the dialogue start. The options are all
 * read before anything goes to out, so an unknown one after --help still gives 2 and no help text.
 * The refused argument is quoted on err only after passing through an escaping step.
 */
#include "arguments.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "utf8.h"

#ifndef GRAPHE_VERSION
#error "GRAPHE_VERSION vient de project() dans CMakeLists.txt"
#endif

namespace {

const char* const AIDE =
    "Usage : graphe [--complet]\n"
    "        graphe --help | --version\n"
    "\n"
    "Garde en memoire un graphe oriente value d'au plus 100 sommets et le charge\n"
    "depuis un fichier texte, par un menu en mode console. Les reponses au menu sont\n"
    "lues sur l'entree standard ; le programme s'arrete a la fin de celle-ci.\n"
    "\n"
    "  --complet  chaque entree du menu agit : A affiche le graphe, S le sauvegarde,\n"
    "             L donne les plus courts chemins depuis un sommet, Q quitte\n"
    "  --help     affiche cette aide et s'arrete\n"
    "  --version  affiche la version et s'arrete\n"
    "\n"
    "Le programme ne prend aucun autre argument : un fichier de graphe se charge par\n"
    "l'entree C du menu. La documentation : man graphe, ou le fichier README.md.\n";

// GRAPHE_VERSION must be a string literal, since it is joined to its neighbours by concatenation.
const char* const VERSION =
    "graphe " GRAPHE_VERSION "\n"
    "Copyright (c) 2026 les auteurs de graphe. Licence MIT.\n";

// L'argument tel qu'un terminal peut l'afficher sans l'interpreter : les octets de
// commande (C0, DEL, C1 en UTF-8) et ceux qui ne forment pas de l'UTF-8 valide sont
// ecrits \xHH ; le reste, accents compris, tel quel.
std::string Lisible(const char* argument) {
    const auto* o = reinterpret_cast<const unsigned char*>(argument);
    std::string resultat;
    // Backslash, x, two digits and the final null: exactly 5.
    char hexa[5];
    // Moves o itself but leaves reste to the loop, which subtracts the same count.
    const auto echappe = [&](std::size_t n) {
        for (std::size_t k = 0; k < n; ++k) {
            std::snprintf(hexa, sizeof hexa, "\\x%02X", o[k]);
            resultat += hexa;
        }
        o += n;
    };
    std::size_t reste = std::strlen(argument);
    while (reste > 0) {
        std::uint32_t point;
        const std::size_t n = Sequence_utf8(o, reste, point);
        // An invalid byte is consumed alone, so the loop always advances and decoding resumes at
        // the next byte.
        const std::size_t pris = n == 0 ? 1 : n;
        // point is read only when n is not 0. U+0085, valid but a control, comes out as \xC2\x85.
        if (n == 0 || Colonnes(point) < 0)
            echappe(pris);
        else {
            resultat.append(reinterpret_cast<const char*>(o), n);
            o += n;
        }
        reste -= pris;
    }
    return resultat;
}

}  // namespace

int Traite_arguments(int nombre, const char* const arguments[], std::ostream& out, std::ostream& err, bool& complet) {
    bool aide = false, version = false;
    complet = false;
    for (int i = 0; i < nombre; ++i) {
        if (std::strcmp(arguments[i], "--help") == 0) {
            aide = true;
        } else if (std::strcmp(arguments[i], "--version") == 0) {
            version = true;
        } else if (std::strcmp(arguments[i], "--complet") == 0) {
            complet = true;
        } else {
            err << "graphe : argument inconnu '" << Lisible(arguments[i]) << "' ; voir graphe --help." << std::endl;
            return 2;
        }
    }
    if (!aide && !version) return -1;
    // With both options given, in either order, the help wins.
    out << (aide ? AIDE : VERSION);
    // Flushing first lets a failed write show in the state tested next.
    out.flush();
    return out ? 0 : 1;
}
