#include "dialogue/menu.h"

#include <gtest/gtest.h>

#include <sstream>

#include "aides.h"
#include "dialogue/programme.h"

namespace {

// Le menu principal du programme meme ; ECRAN_MENU, ecrit a part, en est l'oracle.
Menu Menu_principal() { return Programme().menu; }

std::string Ecran(const Menu& menu) {
    std::ostringstream out;
    menu.Affiche(out);
    return out.str();
}

TEST(Menu, AfficheLEcranExact) { EXPECT_EQ(Ecran(Menu_principal()), ECRAN_MENU); }

TEST(Menu, GardeSesPropresCopiesDesTextes) {
    char titre[] = "Titre";
    char entree[] = "Entree";
    char touches[] = "E";
    const char* entrees[] = {entree};
    Menu menu(titre, 1, entrees, touches);
    titre[0] = entree[0] = touches[0] = 'X';
    EXPECT_EQ(Ecran(menu), "\n \t \t*** Titre ***\n \n\t [E] : Entree \n\n Votre choix ? \n");
}

TEST(Menu, ReponsePrendLePremierCaractereDUneLigneEtJetteLeReste) {
    struct Cas {
        std::string entree;
        int position;      // -1 : fin de l'entree sans reponse
        const char* reste;  // ce qui reste a lire ensuite
    };
    const Cas cas[] = {
        {"c\n", 0, ""},
        {"C\n", 0, ""},
        {"a\n", 1, ""},
        {"S\n", 2, ""},
        {"l\n", 3, ""},
        {"q\n", 4, ""},
        {"Q\n", 4, ""},
        {"Cx\n", 0, ""},                    // le reste de la ligne part avec la reponse
        {"cq\nS\n", 0, "S\n"},              // seul le premier caractere compte
        {"C\r\nA\n", 0, "A\n"},             // fin de ligne CRLF
        {" c\nA\n", 1, ""},                 // une ligne qui commence par un blanc n'est pas une reponse
        {"\n\nL\nQ\n", 3, "Q\n"},           // les lignes vides non plus
        {"x\nzzz\nyc\ns\n", 2, ""},         // ni une autre touche
        {"\nA", 1, ""},                     // derniere ligne sans fin de ligne
        {"a1b2", 1, ""},
        {"", -1, ""},                       // fin de l'entree
        {"x\n \n", -1, ""},
        {"xyz", -1, ""},
        {std::string("\0c\nq\n", 5), 4, ""},  // un octet nul n'est pas une reponse
    };
    for (const Cas& c : cas) {
        Menu menu = Menu_principal();
        std::istringstream in(c.entree);
        EXPECT_EQ(menu.Reponse(in), c.position) << '"' << c.entree << '"';
        EXPECT_EQ(Non_lu(in), c.reste) << '"' << c.entree << '"';
    }
}

TEST(Menu, EstDans) {
    struct Cas {
        char c;
        const char* s;
        int position;
    };
    const Cas cas[] = {
        {'C', "CASLQ", 0}, {'Q', "CASLQ", 4}, {'c', "CASLQ", -1}, {'x', "CASLQ", -1},
        {'a', "abca", 0},  {'c', "abca", 2},  {'a', "", -1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Menu::est_dans(c.c, c.s), c.position) << c.c << " dans \"" << c.s << '"';
}

TEST(Menu, ToucheEnMinusculesAccepteeEnMinusculesPuisDansLesDeuxCasses) {
    const char* entrees[] = {"Un", "Deux"};
    Menu menu("T", 2, entrees, "ab");
    EXPECT_EQ(Ecran(menu), "\n \t \t*** T ***\n \n\t [a] : Un \n\t [b] : Deux \n\n Votre choix ? \n");

    std::istringstream premiere("A\nB\nb\n");
    EXPECT_EQ(menu.Reponse(premiere), 1);  // A et B ne sont pas encore acceptees
    EXPECT_EQ(Non_lu(premiere), "");
    EXPECT_EQ(Ecran(menu), "\n \t \t*** T ***\n \n\t [A] : Un \n\t [B] : Deux \n\n Votre choix ? \n");

    std::istringstream ensuite("A\na\nB\n");
    EXPECT_EQ(menu.Reponse(ensuite), 0);
    EXPECT_EQ(menu.Reponse(ensuite), 0);
    EXPECT_EQ(menu.Reponse(ensuite), 1);
}

}  // namespace
