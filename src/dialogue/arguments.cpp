/*
 * Turns the command line into either the start of the dialogue (-1) or a finished run with its
 * exit status. One pass over the arguments sets the switches and remembers the positions of what
 * may be wrong; the verdict comes after it, because a file name or "--" is acceptable or not
 * depending on --complet, which may come later on the line. Refusals are tested before help and
 * version, so an unknown argument beside --help still gives status 2. The help is put together on
 * demand from two fixed texts and the menu entries of Entrees_completes.
 */
#include "dialogue/arguments.h"

#include <cstring>
#include <sstream>
#include <string>

#include "commun/utf8.h"
#include "dialogue/entrees.h"

#ifndef GRAPHE_VERSION
#error "GRAPHE_VERSION vient de project() dans CMakeLists.txt"
#endif

namespace {

const char* const AIDE_DEBUT =
    "Usage : graphe --complet [--non-oriente] [FICHIER]\n"
    "        graphe\n"
    "        graphe --help | --version\n"
    "\n"
    "Calcule les plus courts chemins d'un graphe oriente value d'au plus 100 sommets,\n"
    "lu dans un fichier texte, par un menu en mode console. Les reponses au menu sont\n"
    "lues sur l'entree standard ; le programme s'arrete a Q ou a la fin de celle-ci.\n"
    "\n";

// Entre les deux : --complet et ce que fait chaque entree du menu (entrees.h).
const char* const AIDE_FIN =
    "  --non-oriente  avec --complet : chaque triplet d'un fichier est une arete,\n"
    "             lue dans les deux sens\n"
    "  --help     affiche cette aide et s'arrete\n"
    "  --version  affiche la version et s'arrete\n"
    "\n"
    "Sans option, le programme suit son dialogue d'origine, ou seul C agit,\n"
    "par-dessus le graphe deja charge (mode de compatibilite).\n"
    "\n"
    "Un fichier de graphe : le nombre de sommets n, des triplets depart arrivee poids\n"
    "(sommets de 0 a n-1 ; avec --complet, aussi de 1 a n, ou des noms : A, Paris...\n"
    "un poids de -1 veut dire : pas d'arc), puis -1.\n"
    "La documentation : man graphe, ou le fichier README.md.\n";

constexpr std::size_t COLONNES_DE_L_AIDE = 80;

// L'option et son texte, coupe aux espaces en lignes d'au plus COLONNES_DE_L_AIDE
// colonnes, la suite en retrait sous le texte.
std::string Option_de_l_aide(const std::string& option, const std::string& texte) {
    // Widths are counted in bytes, so the texts have to stay without accents for the columns to be
    // right. The option "  --complet  " takes 13 columns, which leaves 67 for the text on its line
    // and on each following one.
    std::istringstream mots(texte);
    std::string aide, ligne = option, mot;
    bool sans_mot = true;
    while (mots >> mot) {
        // A line of 75 takes a word of 4 (75 + 1 + 4 = 80) and sends a word of 5 to the next line.
        // Without the sans_mot test, a word too long for the width would first push out a line
        // holding nothing but the option or the indent.
        if (!sans_mot && ligne.size() + 1 + mot.size() > COLONNES_DE_L_AIDE) {
            aide += ligne + "\n";
            ligne.assign(option.size(), ' ');
            sans_mot = true;
        }
        ligne += (sans_mot ? "" : " ") + mot;
        sans_mot = false;
    }
    return aide + ligne + "\n";
}

std::string Aide() {
    std::string entrees;
    for (const Entree& e : Entrees_completes())
        entrees += std::string(entrees.empty() ? "" : ", ") + e.touche + " " + e.aide;
    return AIDE_DEBUT +
           Option_de_l_aide("  --complet  ", "chaque entree du menu agit : " + entrees +
                                                 " ; FICHIER, s'il est donne, est charge avant le premier menu") +
           AIDE_FIN;
}

// Adjacent literals are joined when compiling, so GRAPHE_VERSION has to be defined as a quoted
// string.
const char* const VERSION = "graphe " GRAPHE_VERSION
                            "\n"
                            "Copyright (c) 2026 les auteurs de graphe. Licence MIT.\n";

}  // namespace

int Traite_arguments(int nombre, const char* const arguments[], std::ostream& out, std::ostream& err, bool& complet,
                     const char*& fichier, bool& non_oriente) {
    bool aide = false, version = false, options_finies = false;
    complet = false;
    non_oriente = false;
    fichier = nullptr;
    // Les positions de la premiere option inconnue, du premier argument qui n'est pas une
    // option ("--" compris : il n'en est une qu'avec --complet) et du deuxieme fichier.
    int inconnue = -1, hors_option = -1, second_fichier = -1;
    for (int i = 0; i < nombre; ++i) {
        const char* const a = arguments[i];
        if (!options_finies && std::strcmp(a, "--help") == 0) {
            aide = true;
        } else if (!options_finies && std::strcmp(a, "--version") == 0) {
            version = true;
        } else if (!options_finies && std::strcmp(a, "--complet") == 0) {
            complet = true;
        } else if (!options_finies && std::strcmp(a, "--non-oriente") == 0) {
            non_oriente = true;
        } else if (!options_finies && std::strcmp(a, "--") == 0) {
            // From here on everything is a file name: --complet -- --help loads a file called
            // --help.
            options_finies = true;
            if (hors_option < 0) hors_option = i;
        } else if (!options_finies && a[0] == '-' && a[1] != '\0') {
            // A lone "-" and an empty argument fail this test and are taken as file names.
            if (inconnue < 0) inconnue = i;
        } else {
            if (hors_option < 0) hors_option = i;
            if (!fichier)
                fichier = a;
            else if (second_fichier < 0)
                second_fichier = i;
        }
    }
    // Sans --complet, un fichier ou "--" est un argument inconnu comme une option.
    int refuse = inconnue;
    // The error names whichever comes first on the line: for x --foo without --complet, position 0
    // beats position 1 and x is cited.
    if (!complet && hors_option >= 0 && (refuse < 0 || hors_option < refuse)) refuse = hors_option;
    if (refuse >= 0) {
        err << "graphe : argument inconnu '" << Texte_affiche(arguments[refuse]) << "' ; voir graphe --help."
            << std::endl;
        return 2;
    }
    if (non_oriente && !complet && !aide && !version) {
        err << "graphe : --non-oriente ne va qu'avec --complet ; voir graphe --help." << std::endl;
        return 2;
    }
    if (second_fichier >= 0) {
        err << "graphe : un seul fichier se charge au demarrage ('" << Texte_affiche(fichier) << "', '"
            << Texte_affiche(arguments[second_fichier]) << "') ; voir graphe --help." << std::endl;
        return 2;
    }
    if (!aide && !version) return -1;
    out << (aide ? Aide() : VERSION);
    // The flush comes before the test of out, since a full disk may show only when the buffer is
    // really written.
    out.flush();
    return out ? 0 : 1;
}
