/*
 * Runs Traite_arguments on each row of a shared table, comparing its status, both streams and, for
 * status -1, the options it hands back; a second test gives it a dead output stream and expects
 * status 1.
 */
#include "dialogue/arguments.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dialogues_attendus.h"

namespace {

TEST(Arguments, AideVersionOuRefus) {
    for (const Arguments_attendus& c : Table_des_arguments()) {
        std::string rangee;
        for (const char* a : c.arguments) rangee += std::string("'") + a + "' ";
        std::ostringstream out, err;
        bool complet, non_oriente;
        // A marker distinct from null: a call leaving fichier unset on status -1 would show '?',
        // not pass for aucun.
        const char* fichier = "?";
        EXPECT_EQ(Traite_arguments(static_cast<int>(c.arguments.size()), c.arguments.data(), out, err, complet, fichier, non_oriente),
                  c.statut)
            << rangee;
        // complet and non_oriente start with no value, so they are read only under this status.
        if (c.statut == -1) {
            EXPECT_EQ(complet, c.complet) << rangee;
            EXPECT_EQ(non_oriente, c.non_oriente) << rangee;
            // Null gives aucun without quotes, so a file named aucun, shown as 'aucun', stays
            // distinct.
            const auto nom = [](const char* f) { return f ? "'" + std::string(f) + "'" : std::string("aucun"); };
            EXPECT_EQ(nom(fichier), nom(c.fichier)) << rangee;
        }
        EXPECT_EQ(out.str(), c.statut == -1 ? "" : c.sortie) << rangee;
        EXPECT_EQ(err.str(), c.erreur) << rangee;
    }
}

// L'aide et la version ne disent rien de faux quand la sortie est fermee.
TEST(Arguments, SortieEnEchec) {
    for (const char* argument : {"--help", "--version"}) {
        std::ostringstream err;
        std::ostream out(nullptr);  // toute ecriture echoue
        const char* arguments[] = {argument};
        bool complet, non_oriente;
        const char* fichier;
        EXPECT_EQ(Traite_arguments(1, arguments, out, err, complet, fichier, non_oriente), 1) << argument;
    }
}

}  // namespace
