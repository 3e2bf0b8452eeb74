// La table des dialogues du menu, jouee par les deux lanceurs : dans le processus
// (Programme.Dialogues) et par le programme construit (Transcription.EntreeScriptee),
// chacune dans un dossier que Prepare_dossier_des_dialogues a rempli et qui est le
// dossier courant du dialogue.
#ifndef GRAPHE_TESTS_DIALOGUES_ATTENDUS_H
#define GRAPHE_TESTS_DIALOGUES_ATTENDUS_H

#include <sstream>
#include <string>
#include <vector>

#include "dialogue/arguments.h"

#include "aides.h"
#include "dialogue/programme.h"

// Un dialogue joue dans le processus par la boucle du menu : sa sortie et son statut.
struct Dialogue {
    std::string sortie;
    int statut;
};

inline Dialogue Joue(Programme& p, const std::string& entree) {
    std::istringstream in(entree);
    std::ostringstream out;
    const int statut = Boucle_principale(p, in, out);
    return {out.str(), statut};
}

struct Dialogue_attendu {
    std::string entree;
    std::string sortie;  // avec \n ; statut 0
};

// Le plus long nom qu'une reponse puisse porter.
inline const std::string NOM_254 = std::string(250, 'g') + ".txt";

inline void Prepare_dossier_des_dialogues(const Dossier_temporaire& dossier) {
    dossier.Ecrit("graphe.txt", "3\n0 1 4\n1 2 7\n-1\n");
    dossier.Ecrit("faux.txt", "3\n0 1 4\n1 250 7\n-1\n");
    dossier.Ecrit(NOM_254, "2\n0 1 4\n-1\n");
}

inline std::vector<Dialogue_attendu> Dialogues_du_menu() {
    const std::string M = ECRAN_MENU, F = QUESTION_FICHIER, S = QUESTION_SOMMET;
    const std::string T = "Le nom du fichier est trop long (254 octets au plus).\n";
    const std::string I = INTROUVABLE;
    return {
        {"", M},
        {"a\nq\nQ\n", M + M + M + M},
        {"x\n \n\nA\n", M + M},  // une non-reponse n'ecrit rien
        {"s\n12\n", M + S + "Sommet=12\n\n" + M},
        {"s\n12\nl\n-3\n", M + S + "Sommet=12\n\n" + M + S + "Sommet=-3\n\n" + M},
        {"L\n-5\n", M + S + "Sommet=-5\n\n" + M},
        {"l\n4000\n", M + S + "Sommet=4000\n\n" + M},
        {"s\n\n\n  7  \n", M + S + "Sommet=7\n\n" + M},  // Entree seule : la lecture attend
        {"s\n12a\n", M + S + "Sommet=12\n\n" + M + M},  // le a est la reponse suivante
        {"s\n12\nl\n+3", M + S + "Sommet=12\n\n" + M + S + "Sommet=3\n\n" + M},
        {"s\n12", M + S + "Sommet=12\n\n" + M},
        {"s\nabc\nq\n", M + S + "Sommet de depart invalide.\n\n" + M + M},
        {"s\n- 4 c\nq\n", M + S + "Sommet de depart invalide.\n\n" + M + M},
        {"s\n99999999999 c\nq\n", M + S + "Sommet de depart invalide.\n\n" + M + M},
        {"s\n-2147483648\n", M + S + "Sommet=-2147483648\n\n" + M},
        {"s\n-21474836480\n", M + S + "Sommet de depart invalide.\n\n" + M},
        {"s\n", M + S},  // fin de l'entree avant tout chiffre
        {"s\n  \n-", M + S},
        {"c\n", M + F},
        {"c", M + F},
        {"c\n\n\n", M + F + F + F},  // nom vide : la question revient
        {"c\ngraphe.txt\na\n", M + F + M + M},
        {"c\n\nabsent.txt\n", M + F + F + I + M},
        {"c\n/dossier/absent/graphe.txt\nq\n", M + F + I + M + M},
        {"c\n/\n", M + F + I + M},
        {std::string("c\ngraphe.txt\0x\n", 15), M + F + I + M},  // un octet nul : aucun fichier ne porte ce nom
        {"c\nfaux.txt\n", M + F + "Le graphe n'a pas ete charge : ligne 3, sommet 250 hors de 0 a 99.\n" + M},
        {"c\n" + NOM_254 + "\n", M + F + M},
        {"c\n" + NOM_254, M + F + M},
        // Au-dela de 254 octets, le debut du nom n'est pas ouvert et la fin de la ligne
        // n'est pas une reponse au menu.
        {"c\n" + NOM_254 + "s\n", M + F + T + M},
        {"c\n" + NOM_254 + ".bak\nq\n", M + F + T + M + M},
        {"c\n" + NOM_254 + "s", M + F + T + M},
        {"c\n" + std::string(300, 'x') + "\n", M + F + T + M},
        {"c\n" + std::string(254, 'x') + std::string(1000, 's') + "\n", M + F + T + M},
        {"c\n" + std::string(254, 'x') + "\n" + std::string(254, 'y') + "l\n", M + F + I + M},
    };
}

// La ligne de commande : statut -1 quand le dialogue commence (avec --complet ou non, et
// le fichier a charger au demarrage, nullptr s'il n'y en a pas), sinon le statut de sortie,
// le debut de la sortie ("" : rien) et la sortie d'erreur.
// L'aide et la version, telles que l'utilisateur les lit.
inline const std::string AIDE_ATTENDUE =
    "Usage : graphe --complet [--non-oriente] [FICHIER]\n"
    "        graphe\n"
    "        graphe --help | --version\n"
    "\n"
    "Calcule les plus courts chemins d'un graphe oriente value d'au plus 100 sommets,\n"
    "lu dans un fichier texte, par un menu en mode console. Les reponses au menu sont\n"
    "lues sur l'entree standard ; le programme s'arrete a Q ou a la fin de celle-ci.\n"
    "\n"
    "  --complet  chaque entree du menu agit : C charge un graphe, A l'affiche, S le\n"
    "             sauvegarde (en texte ; en DOT pour Graphviz ; son corrige en .md ou\n"
    "             .tex), L donne les plus courts chemins d'un sommet vers un autre ou\n"
    "             vers tous, D les distances entre toutes les paires, E les etapes du\n"
    "             dernier L ou D, Q quitte ; FICHIER, s'il est donne, est charge\n"
    "             avant le premier menu\n"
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
inline const std::string VERSION_ATTENDUE =
    "graphe " GRAPHE_VERSION "\n"
    "Copyright (c) 2026 les auteurs de graphe. Licence MIT.\n";

struct Arguments_attendus {
    std::vector<const char*> arguments;
    int statut;
    std::string sortie;  // toute la sortie standard d'un statut autre que -1
    std::string erreur;
    bool complet = false;
    const char* fichier = nullptr;
    bool non_oriente = false;
};

inline std::vector<Arguments_attendus> Table_des_arguments() {
    return {
        {{}, -1, "", ""},
        {{"--complet"}, -1, "", "", true},
        {{"--complet", "--complet"}, -1, "", "", true},
        {{"--non-oriente", "--complet"}, -1, "", "", true, nullptr, true},
        {{"--complet", "--non-oriente", "g.txt"}, -1, "", "", true, "g.txt", true},
        {{"--complet", "--", "--non-oriente"}, -1, "", "", true, "--non-oriente"},
        {{"--non-oriente"}, 2, "", "graphe : --non-oriente ne va qu'avec --complet ; voir graphe --help.\n"},
        {{"--non-oriente", "--help"}, 0, AIDE_ATTENDUE, ""},
        {{"--non-orientee", "--complet"}, 2, "", "graphe : argument inconnu '--non-orientee' ; voir graphe --help.\n"},
        {{"--complet", "--help"}, 0, AIDE_ATTENDUE, ""},
        // Un fichier, avec --complet seulement, avant ou apres l'option ; apres "--", meme
        // un nom qui commence par un tiret.
        {{"--complet", "exemples/trois_sommets.txt"}, -1, "", "", true, "exemples/trois_sommets.txt"},
        {{"g.txt", "--complet"}, -1, "", "", true, "g.txt"},
        {{"--complet", "--", "-x"}, -1, "", "", true, "-x"},
        {{"--complet", "--", "--complet"}, -1, "", "", true, "--complet"},
        {{"--complet", "--"}, -1, "", "", true},
        {{"--complet", "-"}, -1, "", "", true, "-"},
        {{"--complet", ""}, -1, "", "", true, ""},
        {{"--complet", "a.txt", "b.txt"}, 2, "", "graphe : un seul fichier se charge au demarrage ('a.txt', 'b.txt') ; voir graphe --help.\n"},
        // Trois fichiers : les deux premiers nommes ; chacun echappe comme tout argument.
        {{"a.txt", "--complet", "b.txt", "c.txt"}, 2, "", "graphe : un seul fichier se charge au demarrage ('a.txt', 'b.txt') ; voir graphe --help.\n"},
        {{"--complet", "\x1b[2Ja", "b\x07"}, 2, "", "graphe : un seul fichier se charge au demarrage ('\\x1B[2Ja', 'b\\x07') ; voir graphe --help.\n"},
        {{"--complet", "a.txt", "-x"}, 2, "", "graphe : argument inconnu '-x' ; voir graphe --help.\n"},
        {{"a.txt", "-x"}, 2, "", "graphe : argument inconnu 'a.txt' ; voir graphe --help.\n"},
        {{"-x", "a.txt"}, 2, "", "graphe : argument inconnu '-x' ; voir graphe --help.\n"},
        {{"--", "--complet"}, 2, "", "graphe : argument inconnu '--' ; voir graphe --help.\n"},
        {{"--complet", "-x"}, 2, "", "graphe : argument inconnu '-x' ; voir graphe --help.\n"},
        {{"--complete"}, 2, "", "graphe : argument inconnu '--complete' ; voir graphe --help.\n"},
        {{"--help"}, 0, AIDE_ATTENDUE, ""},
        {{"--version"}, 0, VERSION_ATTENDUE, ""},
        {{"--version", "--help"}, 0, AIDE_ATTENDUE, ""},
        {{"exemples/trois_sommets.txt"}, 2, "", "graphe : argument inconnu 'exemples/trois_sommets.txt' ; voir graphe --help.\n"},
        {{"--help", "-x"}, 2, "", "graphe : argument inconnu '-x' ; voir graphe --help.\n"},
        {{"-h"}, 2, "", "graphe : argument inconnu '-h' ; voir graphe --help.\n"},
        {{"--"}, 2, "", "graphe : argument inconnu '--' ; voir graphe --help.\n"},
        {{""}, 2, "", "graphe : argument inconnu '' ; voir graphe --help.\n"},
        {{"--helpme"}, 2, "", "graphe : argument inconnu '--helpme' ; voir graphe --help.\n"},
        {{"--versions"}, 2, "", "graphe : argument inconnu '--versions' ; voir graphe --help.\n"},
        {{"--hel"}, 2, "", "graphe : argument inconnu '--hel' ; voir graphe --help.\n"},
        {{"--help="}, 2, "", "graphe : argument inconnu '--help=' ; voir graphe --help.\n"},
        // Ni commande de terminal ni octet hors de l'UTF-8 n'est ecrit tel quel.
        {{"\x1b[2J\x1b]0;titre\x07"}, 2, "", "graphe : argument inconnu '\\x1B[2J\\x1B]0;titre\\x07' ; voir graphe --help.\n"},
        {{"a\tb\r\x7f"}, 2, "", "graphe : argument inconnu 'a\\x09b\\x0D\\x7F' ; voir graphe --help.\n"},
        {{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"}, 2, "",
         "graphe : argument inconnu 'caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80' ; voir graphe --help.\n"},
        {{"\xc2\x9b" "31m"}, 2, "", "graphe : argument inconnu '\\xC2\\x9B31m' ; voir graphe --help.\n"},  // CSI en C1
        // Les commandes de sens d'ecriture ne reordonnent pas la ligne.
        {{"txt.\xe2\x80\xae" "exe"}, 2, "", "graphe : argument inconnu 'txt.\\xE2\\x80\\xAEexe' ; voir graphe --help.\n"},
        {{"\xff\x9b\xe9t\xe9"}, 2, "", "graphe : argument inconnu '\\xFF\\x9B\\xE9t\\xE9' ; voir graphe --help.\n"},
        {{"\xc0\xaf \xe0\x80\x80 \xed\xa0\x80 \xf4\x90\x80\x80 \xe2\x82"}, 2, "",
         "graphe : argument inconnu '\\xC0\\xAF \\xE0\\x80\\x80 \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 \\xE2\\x82' ; voir graphe --help.\n"},
        // Chaque bord a un octet pres : U+009F, 0x1F, les plus grandes formes trop longues
        // sur trois et quatre octets, un octet de tete la ou une suite est attendue.
        {{"\xc2\x9f" "\x1f" "\xe0\x9f\xbf" "\xf0\x8f\xbf\xbf" "\xc3\xc3"}, 2, "",
         "graphe : argument inconnu '\\xC2\\x9F\\x1F\\xE0\\x9F\\xBF\\xF0\\x8F\\xBF\\xBF\\xC3\\xC3' ; voir graphe --help.\n"},
        // Les bords des points de code : U+10FFFF et U+D7FF tels quels, U+DFFF (surrogat)
        // et U+E000 de part et d'autre, U+A0 juste apres les commandes C1.
        {{"\xf4\x8f\xbf\xbf" "\xed\x9f\xbf" "\xed\xbf\xbf" "\xee\x80\x80" "\xc2\xa0"}, 2, "",
         "graphe : argument inconnu '\xf4\x8f\xbf\xbf\xed\x9f\xbf\\xED\\xBF\\xBF\xee\x80\x80\xc2\xa0' ; voir graphe --help.\n"},
    };
}

#endif
