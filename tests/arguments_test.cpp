#include "arguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Arguments, AideVersionOuRefus) {
    struct Cas {
        std::vector<const char*> arguments;
        int statut;
        std::string debut_sortie;  // "" : rien n'est ecrit
        std::string erreur;
        bool complet = false;  // le dialogue ou chaque entree agit
    };
    const Cas cas[] = {
        {{}, -1, "", ""},
        {{"--complet"}, -1, "", "", true},
        {{"--complet", "--complet"}, -1, "", "", true},
        {{"--complet", "--help"}, 0, "Usage : graphe [--complet]\n", ""},
        {{"--complet", "-x"}, 2, "", "graphe : argument inconnu '-x' ; voir graphe --help.\n"},
        {{"--complete"}, 2, "", "graphe : argument inconnu '--complete' ; voir graphe --help.\n"},
        {{"--help"}, 0, "Usage : graphe [--complet]\n", ""},
        {{"--version"}, 0, "graphe " GRAPHE_VERSION "\n", ""},
        {{"--version", "--help"}, 0, "Usage : graphe [--complet]\n", ""},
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
    for (const Cas& c : cas) {
        std::string rangee;
        for (const char* a : c.arguments) rangee += std::string("'") + a + "' ";
        std::ostringstream out, err;
        bool complet;
        EXPECT_EQ(Traite_arguments(static_cast<int>(c.arguments.size()), c.arguments.data(), out, err, complet), c.statut)
            << rangee;
        if (c.statut == -1) {
            EXPECT_EQ(complet, c.complet) << rangee;
        }
        if (c.debut_sortie.empty()) {
            EXPECT_EQ(out.str(), "") << rangee;
        } else {
            EXPECT_EQ(out.str().substr(0, c.debut_sortie.size()), c.debut_sortie) << rangee;
        }
        EXPECT_EQ(err.str(), c.erreur) << rangee;
    }
}

// L'aide et la version ne disent rien de faux quand la sortie est fermee.
TEST(Arguments, SortieEnEchec) {
    for (const char* argument : {"--help", "--version"}) {
        std::ostringstream err;
        std::ostream out(nullptr);  // toute ecriture echoue
        const char* arguments[] = {argument};
        bool complet;
        EXPECT_EQ(Traite_arguments(1, arguments, out, err, complet), 1) << argument;
    }
}

}  // namespace
