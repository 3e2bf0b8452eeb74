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
    };
    const Cas cas[] = {
        {{}, -1, "", ""},
        {{"--help"}, 0, "Usage : graphe\n", ""},
        {{"--version"}, 0, "graphe " GRAPHE_VERSION "\n", ""},
        {{"--version", "--help"}, 0, "Usage : graphe\n", ""},
        {{"exemples/trois_sommets.txt"}, 2, "", "graphe : argument inconnu 'exemples/trois_sommets.txt' ; voir graphe --help.\n"},
        {{"--help", "-x"}, 2, "", "graphe : argument inconnu '-x' ; voir graphe --help.\n"},
        {{"-h"}, 2, "", "graphe : argument inconnu '-h' ; voir graphe --help.\n"},
        {{"--"}, 2, "", "graphe : argument inconnu '--' ; voir graphe --help.\n"},
        {{""}, 2, "", "graphe : argument inconnu '' ; voir graphe --help.\n"},
    };
    for (const Cas& c : cas) {
        std::string rangee;
        for (const char* a : c.arguments) rangee += std::string("'") + a + "' ";
        std::ostringstream out, err;
        EXPECT_EQ(Traite_arguments(static_cast<int>(c.arguments.size()), c.arguments.data(), out, err), c.statut) << rangee;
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
        EXPECT_EQ(Traite_arguments(1, arguments, out, err), 1) << argument;
    }
}

}  // namespace
