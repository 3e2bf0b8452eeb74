#include "arguments.h"

#include <cstring>

#ifndef GRAPHE_VERSION
#error "GRAPHE_VERSION vient de project() dans CMakeLists.txt"
#endif

namespace {

const char* const AIDE =
    "Usage : graphe\n"
    "        graphe --help | --version\n"
    "\n"
    "Garde en memoire un graphe oriente value d'au plus 100 sommets et le charge\n"
    "depuis un fichier texte, par un menu en mode console. Les reponses au menu sont\n"
    "lues sur l'entree standard ; le programme s'arrete a la fin de celle-ci.\n"
    "\n"
    "  --help     affiche cette aide et s'arrete\n"
    "  --version  affiche la version et s'arrete\n"
    "\n"
    "Le programme ne prend aucun autre argument : un fichier de graphe se charge par\n"
    "l'entree C du menu. Le manuel : man graphe.\n";

const char* const VERSION =
    "graphe " GRAPHE_VERSION "\n"
    "Copyright (c) 2026 les auteurs de graphe. Licence MIT.\n";

}  // namespace

int Traite_arguments(int nombre, const char* const arguments[], std::ostream& out, std::ostream& err) {
    if (nombre == 0) return -1;
    bool aide = false;
    for (int i = 0; i < nombre; ++i) {
        if (std::strcmp(arguments[i], "--help") == 0) {
            aide = true;
        } else if (std::strcmp(arguments[i], "--version") != 0) {
            err << "graphe : argument inconnu '" << arguments[i] << "' ; voir graphe --help." << std::endl;
            return 2;
        }
    }
    out << (aide ? AIDE : VERSION);
    out.flush();
    return out ? 0 : 1;
}
