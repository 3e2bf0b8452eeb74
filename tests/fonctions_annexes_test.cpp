/*
 * Checks two input readers, Interrogation for a line of text and Lire_entier for a formatted
 * integer, against tables of literal inputs. Each row gives the input, the expected outcome and
 * the text that must still be unread, because whoever reads on from the same stream depends on
 * where the reader stopped. Every row gets a fresh stream, and Non_lu is called last since it
 * takes what the reader left.
 */
#include "dialogue/fonctions_annexes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "aides.h"

namespace {

TEST(Interrogation, PoseLaQuestionEntreDeuxBlancsApresUneLigneVide) {
    std::istringstream in("graphe.txt\n");
    std::ostringstream out;
    std::string reponse;
    Interrogation("Entrez le nom du fichier :", reponse, in, out);
    EXPECT_EQ(out.str(), QUESTION_FICHIER);
}

TEST(Interrogation, LitUneLigneDAuPlus254Octets) {
    // The lengths straddle the limit: after 253 letters the line end is consumed, after 254 it
    // stays unread, and 300 is cut, leaving 300 - 254 = 46 letters and the line end.
    const std::string l253(253, 'a'), l254(254, 'b'), l300(300, 'c');
    struct Cas {
        std::string entree;
        bool lue;
        std::string reponse;
        std::string reste;
    };
    const Cas cas[] = {
        {"graphe.txt\nsuite\n", true, "graphe.txt", "suite\n"},
        {"  un nom  \n", true, "  un nom  ", ""},  // les blancs restent
        {"\n", true, "", ""},
        {"sans fin de ligne", true, "sans fin de ligne", ""},
        {"nom\r\n", true, "nom\r", ""},
        {l253 + "\nx", true, l253, "x"},
        {l254 + "\nx", true, l254, "\nx"},  // la fin de ligne reste a lire
        {l300 + "\n", true, l300.substr(0, 254), l300.substr(254) + "\n"},
        {"", false, "", ""},  // fin de l'entree avant tout caractere
    };
    for (const Cas& c : cas) {
        const std::string rangee = c.entree.substr(0, 20) + "... (" + std::to_string(c.entree.size()) + ")";
        std::istringstream in(c.entree);
        std::ostringstream out;
        // A non-empty start value proves the answer is replaced: on empty input the call returns
        // false and must still leave it empty.
        std::string reponse = "ancienne";
        EXPECT_EQ(Interrogation("Q", reponse, in, out), c.lue) << rangee;
        EXPECT_EQ(reponse, c.reponse) << rangee;
        EXPECT_EQ(Non_lu(in), c.reste) << rangee;
    }
}

TEST(LireEntier, LitUnEntierFormateEtLaisseLaSuite) {
    struct Cas {
        const char* texte;
        Lecture lecture;
        std::int32_t valeur;  // si entier
        std::int64_t ligne;         // ligne ou commence l'entier, depuis 1
        const char* reste;
    };
    // An out-of-range number is consumed to its last digit, so "2147483648 1" leaves " 1". A lone
    // sign is consumed too: "- 5" is invalid and leaves " 5", while "\n-" is an end of input
    // because nothing follows the sign.
    const Cas cas[] = {
        {"12\n", Lecture::entier, 12, 1, "\n"},
        {"12a\n", Lecture::entier, 12, 1, "a\n"},
        {" \t\n\n  -7 x", Lecture::entier, -7, 3, " x"},
        {"\r\n\v\f+5", Lecture::entier, 5, 2, ""},
        {"007", Lecture::entier, 7, 1, ""},
        {"0x10", Lecture::entier, 0, 1, "x10"},
        {"3-1", Lecture::entier, 3, 1, "-1"},
        {"2147483647", Lecture::entier, 2147483647, 1, ""},
        {"-2147483648", Lecture::entier, -2147483647 - 1, 1, ""},
        {"2147483648 1", Lecture::hors_limites, 0, 1, " 1"},
        {"21474836470", Lecture::hors_limites, 0, 1, ""},  // une limite et un chiffre de plus
        {"-21474836480", Lecture::hors_limites, 0, 1, ""},
        {"\n-2147483649", Lecture::hors_limites, 0, 2, ""},
        {"99999999999999999999999999\n", Lecture::hors_limites, 0, 1, "\n"},
        {"abc", Lecture::invalide, 0, 1, "abc"},
        {"\n\n.5", Lecture::invalide, 0, 3, ".5"},
        {"- 5", Lecture::invalide, 0, 1, " 5"},
        {"+-5", Lecture::invalide, 0, 1, "-5"},
        {"", Lecture::fin, 0, 1, ""},
        {" \n\t\n", Lecture::fin, 0, 3, ""},
        {"\n-", Lecture::fin, 0, 2, ""},
    };
    for (const Cas& c : cas) {
        std::istringstream in(c.texte);
        std::int32_t valeur = 0;
        // Passed in as 1; the two line ends before -7 in " \t\n\n  -7 x" must bring it to 3.
        std::int64_t ligne = 1;
        EXPECT_EQ(Lire_entier(*in.rdbuf(), valeur, ligne), c.lecture) << '"' << c.texte << '"';
        // For the other outcomes the 0 in the table is a filler, and nothing is required of
        // valeur.
        if (c.lecture == Lecture::entier) {
            EXPECT_EQ(valeur, c.valeur) << '"' << c.texte << '"';
        }
        EXPECT_EQ(ligne, c.ligne) << '"' << c.texte << '"';
        EXPECT_EQ(Non_lu(in), c.reste) << '"' << c.texte << '"';
    }
}

}  // namespace
