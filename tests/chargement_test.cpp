#include "chargement/chargement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "chargement/noyaux.h"
#include "lectures.h"
#include "systeme.h"

namespace {

struct Arc {
    int depart, arrivee, valeur;
};

// Graphe deja present avant chaque chargement : un chargement ne l'efface pas.
Matrice Graphe_initial() {
    Matrice m = Matrice_vide(7);
    m.matrice[0][1] = 3;
    m.matrice[5][6] = 9;
    m.matrice[99][0] = 42;
    return m;
}

Matrice Avec(Matrice m, int nb_sommets, const std::vector<Arc>& cases) {
    m.nb_sommets = nb_sommets;
    for (const Arc& a : cases) m.matrice[a.depart][a.arrivee] = a.valeur;
    return m;
}

// Les facons de lire de chaque texte : de longs lots (64 Ko, meme ou le defaut est
// petit), des tampons d'un octet a un peu plus d'une fenetre, des lectures courtes.
const std::vector<Lecteur> LECTEURS = {
    {CAPACITE_TAMPON}, {65536}, {1}, {3}, {64}, {65}, {100}, {128}, {CAPACITE_TAMPON, 1}, {CAPACITE_TAMPON, 7},
};

// relectures : celles de la source relisible, qui ne compte les lignes qu'a une faute.
Chargement Lire(const std::string& texte, Matrice& m, const Lecteur& lecteur = {}, const Noyau& noyau = Noyau_par_defaut(),
                int* relectures = nullptr, Regles regles = Regles::origine) {
    Source_texte source = Source_de(texte, lecteur);
    const Chargement r = Lire_graphe(source, m, Memoire(lecteur.capacite), noyau, regles);
    if (relectures) *relectures = source.relectures;
    return r;
}

// Le texte tel quel, puis precede de 0 a 129 espaces et suivi de 130 : chaque entier
// tombe a chaque place d'une fenetre de 64 octets, a cheval sur deux comprise. Les
// lignes ne changent pas. Un texte qui finit sur un signe n'est pas suivi d'espaces :
// le signe n'y serait plus en fin de fichier.
std::vector<std::pair<std::string, std::string>> Avec_espaces(const std::string& texte) {
    std::vector<std::pair<std::string, std::string>> textes{{"tel quel", texte}};
    const bool signe_final = !texte.empty() && (texte.back() == '-' || texte.back() == '+');
    for (std::size_t n = 0; n < 130; ++n)
        textes.push_back({std::to_string(n) + " espaces devant",
                          std::string(n, ' ') + texte + std::string(signe_final ? 0 : 130, ' ')});
    return textes;
}

// Charge texte par-dessus initial par chaque lecteur et chaque noyau de ce processeur : ce
// qui differe de l'attendu (etat, raison, matrice) pour le premier en defaut, ou "".
std::string Ecart_par_noyau_et_lecteur(const std::string& texte, const Matrice& initial, Chargement::Etat etat,
                                       const std::string& raison, const Matrice& attendue) {
    return Pour_chaque_noyau_et_lecteur(LECTEURS, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement&) {
        Matrice m = initial;
        int relectures = 0;
        const Chargement r = Lire(texte, m, lecteur, noyau, &relectures);
        if (r.etat != etat) return "etat " + std::to_string(r.etat) + " (" + r.raison + ")";
        if (r.raison != raison) return "raison \"" + r.raison + "\"";
        // Sans faute, rien n'est relu.
        if (etat == Chargement::charge && relectures != 0) return std::to_string(relectures) + " relectures";
        return Difference(attendue, m);
    });
}

// De meme, pour le texte entoure d'espaces de chaque facon.
std::string Ecart_a_chaque_place(const std::string& texte, const Matrice& initial, Chargement::Etat etat,
                                 const std::string& raison, const Matrice& attendue) {
    for (const auto& [place, avec_espaces] : Avec_espaces(texte)) {
        const std::string ecart = Ecart_par_noyau_et_lecteur(avec_espaces, initial, etat, raison, attendue);
        if (!ecart.empty()) return place + ", " + ecart;
    }
    return "";
}

TEST(Chargement, TextesValides) {
    struct Cas {
        std::string texte;
        int nb_sommets;
        std::vector<Arc> cases;  // cases ecrites, dans l'ordre ; les autres gardent leur valeur
    };
    const Matrice initial = Graphe_initial();
    const Cas cas[] = {
        {"3\n0 1 4\n1 2 7\n-1\n", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}, {1, 2, 7}}},
        {"3\n-1\n", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
        {"2 0 1 5 0 1 8 -1", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, 8}}},    // le dernier poids l'emporte
        {"2 1 1 9 -1", 2, {{0, 0, 0}, {1, 1, 9}}},                     // boucle sur la diagonale
        {"2 0 1 5 0 1 -1 -1", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, -1}}},  // poids -1 : plus d'arc
        {"1 -1 n'importe quoi 5", 1, {{0, 0, 0}}},                     // ce qui suit le -1 ne compte pas
        {"2 0 1 5 -1 0 1 9 150 2 3", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, 5}}},
        {"0 0 1 5 -1", 0, {{0, 1, 5}}},
        {"-5 2 3 1 -1", -5, {{2, 3, 1}}},
        {"-1 -1", -1, {}},
        {"1 -1", 1, {{0, 0, 0}}},
        {"3\r\n0 1 4\r\n-1\r\n", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}}},
        {"\t2\v\f0   1\n\n-4-1", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, -4}}},
        {"+1 +0 +0 +2147483647 0 99 -2147483648 -1", 1, {{0, 0, 2147483647}, {0, 99, -2147483647 - 1}}},
        {"100 99 98 6 -1 la suite", 100, {{99, 98, 6}}},
        {"-2147483648 0 0 5 -1", -2147483647 - 1, {{0, 0, 5}}},
    };
    for (const Cas& c : cas) {
        Matrice attendue = Avec(initial, c.nb_sommets, c.cases);
        if (c.nb_sommets == 100)
            for (int i = 0; i < 100; ++i) attendue.matrice[i][i] = 0;
        EXPECT_EQ(Ecart_a_chaque_place(c.texte, initial, Chargement::charge, "", attendue), "") << '"' << c.texte << '"';
    }
}

TEST(Chargement, TextesInvalidesLaissentLeGrapheIntact) {
    struct Cas {
        std::string texte;
        std::string raison;
    };
    const Cas cas[] = {
        {"", "fin du fichier avant le -1 final."},
        {"  \n", "fin du fichier avant le -1 final."},
        {"3\n0 1 4\n", "fin du fichier avant le -1 final."},
        {"3\n0 1", "fin du fichier avant le -1 final."},
        {"3\n0", "fin du fichier avant le -1 final."},
        {"3 0 1 4 -", "fin du fichier avant le -1 final."},
        {"abc", "ligne 1, entier attendu."},
        {"3\n0 1 4\nx -1\n", "ligne 3, entier attendu."},
        {"3\n\n\n0 1 z", "ligne 4, entier attendu."},
        {"3\r\n0 1 4.5 -1\r\n", "ligne 2, entier attendu."},
        {"3 0 1 - 4 -1", "ligne 1, entier attendu."},
        {"101 -1", "ligne 1, 101 sommets (au plus 100)."},
        {"\n2147483647 -1", "ligne 2, 2147483647 sommets (au plus 100)."},
        {"2147483648 -1", "ligne 1, entier hors de -2147483648 a 2147483647."},
        {"3\n2147483647 0 1\n-1", "ligne 2, sommet 2147483647 hors de 0 a 99."},
        {"3\n0 -2147483648 1\n-1", "ligne 2, sommet -2147483648 hors de 0 a 99."},
        {"3\n0 2147483648 1\n-1", "ligne 2, entier hors de -2147483648 a 2147483647."},
        {"3\n0 150 2\n-1", "ligne 2, sommet 150 hors de 0 a 99."},
        {"3\n100 1 2\n-1", "ligne 2, sommet 100 hors de 0 a 99."},
        {"3\n-2 1 2\n-1", "ligne 2, sommet -2 hors de 0 a 99."},
        {"3\n0\n-1\n2\n-1", "ligne 3, sommet -1 hors de 0 a 99."},
        {"3\n0 1 2147483648 -1", "ligne 2, entier hors de -2147483648 a 2147483647."},
        {"-2147483649 -1", "ligne 1, entier hors de -2147483648 a 2147483647."},
        {"3\n0 1 -21474836480\n-1", "ligne 2, entier hors de -2147483648 a 2147483647."},
        {"3\n0 1 21474836470\n-1", "ligne 2, entier hors de -2147483648 a 2147483647."},
        {"3 0 1 4 2 99999999999999999999 1 -1", "ligne 1, entier hors de -2147483648 a 2147483647."},
    };
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas)
        EXPECT_EQ(Ecart_a_chaque_place(c.texte, initial, Chargement::invalide, c.raison, initial), "")
            << '"' << c.texte << '"';
    // Les voisins des blancs, des chiffres et des signes, et leurs homologues a bit de
    // poids fort, colles a un entier ou entre deux blancs.
    for (const int octet : {0x08, 0x0E, 0x1F, 0x21, 0x2A, 0x2C, 0x2E, 0x2F, 0x3A, 0x00, 0x7F, 0x8A, 0xA0, 0xAB, 0xAD, 0xB0, 0xB9, 0xFF})
        for (const char* avant : {"", " "}) {
            const std::string texte = std::string("3\n0 1 4") + avant + static_cast<char>(octet) + "2 0 1 5 -1";
            EXPECT_EQ(Ecart_a_chaque_place(texte, initial, Chargement::invalide, "ligne 2, entier attendu.", initial), "")
                << "octet " << octet << (*avant ? " apres un blanc" : " colle");
        }
}

// Une marque d'ordre des octets au tout debut : celle de l'UTF-8 est passee, celles de
// l'UTF-16 et de l'UTF-32 sont nommees ; ailleurs, ou incomplete, elle n'est pas un entier.
TEST(Chargement, MarqueDOrdreDesOctets) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string utf16 = "fichier en UTF-16 ; il doit etre en ASCII ou en UTF-8.";
    const std::string utf32 = "fichier en UTF-32 ; il doit etre en ASCII ou en UTF-8.";
    const std::string entier = "ligne 1, entier attendu.";
    struct Cas {
        std::string texte;
        std::string raison;  // "" : charge
    };
    const Cas cas[] = {
        {bom + "3\n0 1 4\n-1\n", ""},
        {bom + "3\r\n0 1 4\r\n-1\r\n" + std::string(200, ' '), ""},
        {bom + std::string(100, ' ') + "3 0 1 4 -1", ""},
        {bom + "\n\n3 0 1 x -1", "ligne 3, entier attendu."},
        {bom, "fin du fichier avant le -1 final."},
        {bom + bom + "3 0 1 4 -1", entier},
        {" " + bom + "3 0 1 4 -1", entier},
        {"\xEF\xBB" "3 0 1 4 -1", entier},
        {"\xEF" "3 0 1 4 -1", entier},
        {"\xEF\xBB", entier},
        {"\xFF\xFE" + std::string("3\0\n\0-\0" "1\0", 8), utf16},
        {"\xFE\xFF" + std::string("\0" "3\0\n\0-\0" "1", 8), utf16},
        {"\xFF\xFE", utf16},
        {std::string("\xFF\xFE\0\0" "3\0\0\0", 8), utf32},
        {std::string("\0\0\xFE\xFF\0\0\0" "3", 8), utf32},
        {std::string("\xFF\xFE\0\0", 4), utf32},
        {std::string("\0\0\xFE\xFF", 4), utf32},
        {std::string("\xFF\xFE\0", 3), utf16},
        {std::string("\0\0\xFE", 3), entier},
        {std::string("\0\0\xFF\xFE", 4), entier},
        {std::string("\0\xFE\xFF", 3), entier},
        {std::string("\0" "3 0 1 4 -1", 11), entier},
        {"\xFF" "3 0 1 4 -1", entier},
        {"\xFE" "3 0 1 4 -1", entier},
        {"\xFF\xFF" "3 0 1 4 -1", entier},
    };
    const Matrice initial = Graphe_initial();
    const Matrice chargee = Avec(initial, 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}});
    for (const Cas& c : cas) {
        const bool charge = c.raison.empty();
        EXPECT_EQ(Ecart_par_noyau_et_lecteur(c.texte, initial, charge ? Chargement::charge : Chargement::invalide, c.raison,
                                    charge ? chargee : initial),
                  "")
            << '"' << c.texte << '"';
    }
}

TEST(Chargement, UnSecondChargementSeSuperposeAuPremier) {
    Matrice m = Matrice_vide(7);
    ASSERT_EQ(Lire("4\n0 1 5\n2 3 6\n3 3 8\n-1\n", m).etat, Chargement::charge);
    ASSERT_EQ(Lire("2\n1 0 7\n0 1 9\n-1\n", m).etat, Chargement::charge);
    const Matrice attendue = Avec(Matrice_vide(7), 2,
                                  {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 8}, {0, 1, 9}, {1, 0, 7}, {2, 3, 6}});
    EXPECT_EQ(Difference(attendue, m), "");
}

// Les regles de --complet : le graphe du fichier seul, sur un graphe vide ; ses sommets
// de 0 a son nombre moins un ; a une faute, la premiere ligne sans triplet d'un fichier
// ecrit un triplet par ligne. Une source relisible, ou un tube dont le tampon tient tout
// le texte, la nomme toujours ; un tube plus long que son tampon peut ne pas la nommer,
// jamais en nommer une autre. Un fichier numerote de 1 a n (le sommet n, jamais 0) se
// relit ainsi ; un tube plus long que son tampon peut ne pas le relire, et dire alors la
// faute du sommet n.
TEST(Chargement, FichierSeul) {
    const std::string T = ", et non des triplets depart arrivee poids : la faute vient sans doute de la.";
    const std::string UN_A_3 = " Les sommets se numerotent a partir de 0 : ceux d'un fichier numerote de 1 a 3 vont de 0 a 2.";
    struct Cas {
        std::string texte;
        std::string raison;      // "" : charge
        std::vector<Arc> cases = {};  // charge : les cases ecrites sur un graphe vide
        int nb_sommets = 0;
        std::optional<std::string> sans_relecture = std::nullopt;  // ce que peut dire un tube long
    };
    const std::string SOMMET_3 = "ligne 2, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2.";
    const Cas cas[] = {
        {"3\n0 1 4\n1 2 7\n-1\n", "", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}, {1, 2, 7}}, 3},
        {"2 1 1 9 0 1 5 0 1 -1 -1", "", {{0, 0, 0}, {1, 1, 9}, {0, 1, -1}}, 2},
        {"0 -1", "", {}, 0},
        {"100 99 0 5 -1", "", {{99, 0, 5}}, 100},
        {"3\n0 1\n4 1\n2 7 -1\n", "", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}, {1, 2, 7}}, 3},  // a cheval
        {"-2\n-1\n", "ligne 1, -2 sommets : le nombre de sommets va de 0 a 100."},
        {"101 -1", "ligne 1, 101 sommets (au plus 100)."},
        {"0\n0 0 1\n-1\n", "ligne 2, sommet 0 hors du graphe : le fichier annonce 0 sommet, il ne peut avoir aucun arc."},
        {"1\n0 1 1\n-1\n", "ligne 2, sommet 1 hors du graphe : le fichier annonce 1 sommet, numerote 0."},
        {"3\n0 1 4\n1 -2 7\n-1\n", "ligne 3, sommet -2 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2."},
        // Le sommet n, sans sommet 0 dans aucun triplet jusqu'au -1 final : un fichier
        // numerote de 1 a n. Un 0 avant ou apres la faute, non ; un 0 de poids, ou apres le
        // -1 final, ne compte pas.
        {"3\n1 2 4\n2 3 7\n3 1 1\n-1\n", "", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}, {1, 2, 7}, {2, 0, 1}}, 3,
         "ligne 3, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2." + UN_A_3},
        {"3\n0 1 4\n1 2 7\n3 1 1\n-1\n", "ligne 4, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2."},
        {"3\n1 3 4\n2 1 1\n1 0 1\n-1\n", "ligne 2, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2."},
        {"3\n1 3 4\n2 1 1\n1 +00 1\n-1\n", "ligne 2, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2."},
        {"3\n1 2 0\n3 1 0\n-1\n0 1 1\n", "", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 0}, {2, 0, 0}}, 3,
         "ligne 3, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2." + UN_A_3},
        {"3\n1 3 4\n2 1 1\n-01\n0 2 1\n", "", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 2, 4}, {1, 0, 1}}, 3, SOMMET_3 + UN_A_3},
        {"3\n3 1 4\n2 1 1\n1 2 3 0 1 1\n-1\n", "ligne 2, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2."},
        // Relu de 1 a n, la faute qui suit le sommet n est dite ; sans relecture, ce que le
        // chargement ne lit pas avant le -1 final (un mot, un entier hors des 32 bits)
        // laisse la suite des triplets incertaine : rien n'est suggere.
        {"3\n1 3 4\n2 1 x\n-1\n", "ligne 3, entier attendu. La ligne 3 tient 2 nombres" + T, {}, 0, SOMMET_3},
        {"3\n1 3 4\n2 1 99999999999\n-1\n", "ligne 3, entier hors de -2147483648 a 2147483647.", {}, 0, SOMMET_3},
        {"3\n1 3 4\n2 1 2147483647\n-1\n", "", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 2, 4}, {1, 0, 2147483647}}, 3,
         SOMMET_3 + UN_A_3},
        {"3\n1 3 4\n2 1 1\n3 4 1\n-1\n", "ligne 4, sommet 4 hors du graphe : le fichier annonce 3 sommets, numerotes de 1 a 3.",
         {}, 0, SOMMET_3},
        {"5\n0 4 1\n4 99 2\n-1\n", "ligne 3, sommet 99 hors du graphe : le fichier annonce 5 sommets, numerotes de 0 a 4."},
        // La ligne sans triplet : la premiere, jusqu'a celle de la faute, si une autre en tient un.
        {"4\n0 1 4\n1 2\n2 3 1\n-1\n", "fin du fichier avant le -1 final. La ligne 3 tient 2 nombres" + T},
        {"30\n0 1 4\n1 27\n2 3 1\n-1\n", "fin du fichier avant le -1 final. La ligne 3 tient 2 nombres" + T},
        {"4\n0 1 4 5\n1 2 7\n2 3 1\n-1\n",
         "ligne 2, sommet 5 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3. La ligne 2 tient 4 nombres" + T},
        {"4\n\n0 1 4\n\n1\n2 3 1\n1 2 x\n-1\n", "ligne 7, entier attendu. La ligne 5 tient 1 nombre" + T},
        {"4\n0 1 4\n2 3 1 1\n0 5 1\n1 2 3 3\n", "fin du fichier avant le -1 final. La ligne 3 tient 4 nombres" + T},
        {"4\n0 1 4\n1 -1\n2 3 1\n-1\n",
         "ligne 3, sommet -1 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3. La ligne 3 tient 2 nombres" + T},
        // La marque d'ordre des octets en tete n'empeche pas de voir le nombre sur la ligne 1.
        {"\xEF\xBB\xBF" "4\n0 1 4 5\n1 2 7\n2 3 1\n-1\n",
         "ligne 2, sommet 5 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3. La ligne 2 tient 4 nombres" + T},
        // Des lignes vides avant le nombre de sommets : sa ligne est celle ou il est ecrit.
        {"\n\n4\n0 1 4\n1 2\n2 3 1\n-1\n", "fin du fichier avant le -1 final. La ligne 5 tient 2 nombres" + T},
        // Les nombres sont ceux que lit le chargement : ni les mots d'un commentaire, ni
        // un signe colle qui commence un autre entier ne se comptent en mots.
        {"3\n0 1 4 # poids\n1 2 7\n-1\n", "ligne 2, entier attendu."},
        {"3\n# graphe\n0 1 4\n-1\n", "ligne 2, entier attendu."},
        {"4\n0 1+4\n1 2\n2 3 1\n-1\n", "fin du fichier avant le -1 final. La ligne 3 tient 2 nombres" + T},
        {"4\n0 1 4\n1 2-3\n2 3\n0 0 x\n", "ligne 5, entier attendu. La ligne 4 tient 2 nombres" + T},
        {"4\n0 1 4\n1 - 2\n2 3 1\n-1\n", "ligne 3, entier attendu. La ligne 3 tient 1 nombre" + T},
        {"4\n0 1 4\n-11\n2 3 1\n-1\n",
         "ligne 3, sommet -11 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3. La ligne 3 tient 1 nombre" + T},
        // Pas de ligne de 3 : rien n'est nomme.
        {"4\n0 1 4 5\n1 2 7 8\n-1\n", "ligne 2, sommet 5 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3."},
        {"4\n0 1\n4 5\n-1\n", "ligne 3, sommet 5 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3."},
        {"4 0 1 4 1 2\n", "fin du fichier avant le -1 final."},
        // La ligne du nombre n'est pas jugee, ni un -1 seul, ni une ligne de 6.
        {"4 0\n1 4 1\n2\n", "fin du fichier avant le -1 final. La ligne 3 tient 1 nombre" + T},
        {"4 0 1\n4 1 2\n-1\n", "fin du fichier avant le -1 final."},
        {"4\n0 1 4 1 2 7\n2 3 1\n3 0\n", "fin du fichier avant le -1 final. La ligne 4 tient 2 nombres" + T},
        // Une ligne sans triplet apres la faute n'est pas nommee ; une ligne de 3 apres, si.
        {"4\n0 9 1\n1 2\n2 3 1\n-1\n", "ligne 2, sommet 9 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3."},
        {"4\n0 1\n1 9\n2 3 1\n-1\n",
         "ligne 3, sommet 9 hors du graphe : le fichier annonce 4 sommets, numerotes de 0 a 3. La ligne 2 tient 2 nombres" + T},
    };
    // 15 octets : le tampon s'arrete au milieu de la ligne qui suit une faute.
    std::vector<Lecteur> lecteurs = LECTEURS;
    lecteurs.push_back({15});
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas) {
        // L'ecart entre le chargement r et celui qui dit raison ; tout : le tampon tenait tout.
        const auto juge = [&](const Chargement& r, const Matrice& m, const std::string& raison, bool tout) -> std::string {
            const bool charge = raison.empty();
            Matrice attendue = initial;
            if (charge) {
                attendue = Matrice_vide(c.nb_sommets);
                for (int i = 0; i < c.nb_sommets; ++i) attendue.matrice[i][i] = 0;
                attendue = Avec(attendue, c.nb_sommets, c.cases);
            }
            if (r.etat != (charge ? Chargement::charge : Chargement::invalide)) return "etat " + std::to_string(r.etat) + " (" + r.raison + ")";
            // Ce que dit le texte relu manque quand il ne se relit pas (un tube).
            const std::string sans_ligne = raison.substr(0, std::min(raison.find(" La ligne "), raison.find(" Les sommets se")));
            if (r.raison != raison && (tout || r.raison != sans_ligne)) return "raison \"" + r.raison + "\"";
            return Difference(attendue, m);
        };
        const std::string ecart = Pour_chaque_noyau_et_lecteur(lecteurs, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement&) {
            Matrice m = initial;
            const Chargement r = Lire(c.texte, m, lecteur, noyau, nullptr, Regles::fichier_seul);
            const bool tout_dans_le_tampon = lecteur.relisible || (lecteur.morceau == TOUT && c.texte.size() < static_cast<std::size_t>(lecteur.capacite));
            const std::string ecart = juge(r, m, c.raison, tout_dans_le_tampon);
            if (ecart.empty() || tout_dans_le_tampon || !c.sans_relecture) return ecart;
            const std::string sans_relecture = juge(r, m, *c.sans_relecture, false);
            return sans_relecture.empty() ? sans_relecture : ecart + " ; sans relecture : " + sans_relecture;
        });
        EXPECT_EQ(ecart, "") << '"' << c.texte << '"';
    }
}

// Texte de graphe genere : les triplets dans l'ordre, ecrits avec des blancs, signes,
// zeros de tete et longueurs d'entier varies, pour que les entiers tombent a toutes les
// positions des lectures par blocs, et de part et d'autre de chaque rechargement.
struct Texte_genere {
    std::string texte;
    std::vector<Arc> triplets;
    std::vector<std::size_t> debuts;  // octet ou commence chaque triplet
    std::vector<std::int64_t> lignes;         // et sa ligne
};

// Les poids ont de 1 a chiffres_max chiffres.
Texte_genere Genere(unsigned graine, int nb_triplets, bool varie, int chiffres_max = 10) {
    std::mt19937 hasard(graine);
    const auto tirage = [&](std::uint32_t n) { return static_cast<int>(hasard() % n); };
    const std::string blancs[] = {"\t", "\n", "\r\n", "  ", " \v\f ", std::string(100, ' ')};
    Texte_genere g;
    std::int64_t ligne = 1;
    const auto ajoute = [&](const std::string& morceau) {
        ligne += std::count(morceau.begin(), morceau.end(), '\n');
        g.texte += morceau;
    };
    const auto blanc = [&] { ajoute(varie && tirage(4) == 0 ? blancs[tirage(6)] : " "); };
    const auto entier = [&](long long v) {
        std::string chiffres = std::to_string(v < 0 ? -v : v);
        if (varie && tirage(10) == 0) chiffres.insert(0, static_cast<std::size_t>(tirage(12)), '0');
        ajoute((v < 0 ? "-" : varie && tirage(8) == 0 ? "+" : "") + chiffres);
    };
    ajoute("100");
    for (int i = 0; i < nb_triplets; ++i) {
        ajoute("\n");
        if (varie && tirage(3) == 0) blanc();
        long long poids = hasard() % static_cast<long long>(std::pow(10.0, 1 + tirage(static_cast<std::uint32_t>(chiffres_max))));
        poids = std::min(poids, 2147483647LL) * (tirage(4) == 0 ? -1 : 1);
        const Arc a{tirage(100), tirage(100), static_cast<int>(poids)};
        g.triplets.push_back(a);
        g.debuts.push_back(g.texte.size());
        g.lignes.push_back(ligne);
        entier(a.depart);
        blanc();
        entier(a.arrivee);
        blanc();
        entier(a.valeur);
    }
    ajoute("\n-1\n");
    return g;
}

TEST(Chargement, LongsTextesValides) {
    const Matrice initial = Graphe_initial();
    // Poids courts : des lots pleins, sans entier trop long pour eux.
    const std::pair<bool, int> genres[] = {{false, 10}, {true, 10}, {false, 3}};
    for (const auto& [varie, chiffres_max] : genres)
        for (unsigned graine = 1; graine <= 4; ++graine) {
            const Texte_genere g = Genere(graine, 30000, varie, chiffres_max);  // plusieurs centaines de Ko
            Matrice attendue = Avec(initial, 100, {});
            for (int i = 0; i < 100; ++i) attendue.matrice[i][i] = 0;
            for (const Arc& a : g.triplets) attendue.matrice[a.depart][a.arrivee] = a.valeur;
            EXPECT_EQ(Ecart_par_noyau_et_lecteur(g.texte, initial, Chargement::charge, "", attendue), "")
                << graine << ' ' << varie << ' ' << chiffres_max;
        }
}

// Une faute loin dans un long texte : la bonne ligne, et le graphe intact.
TEST(Chargement, FauteLoinDansUnLongTexte) {
    const Texte_genere g = Genere(7, 12000, true);
    const Matrice initial = Graphe_initial();
    const std::pair<std::string, std::string> fautes[] = {
        {"x", "entier attendu."},
        {"150", "sommet 150 hors de 0 a 99."},
        {"-2", "sommet -2 hors de 0 a 99."},
        {"99999999999", "entier hors de -2147483648 a 2147483647."},
    };
    for (const std::size_t k : {0, 1, 5, 2000, 5555, 11999})
        for (const auto& [faux, raison] : fautes) {
            // Le faux entier prend la place d'un depart, devant le triplet k.
            std::string texte = g.texte;
            texte.insert(g.debuts[k], faux + " ");
            const std::string attendue = "ligne " + std::to_string(g.lignes[k]) + ", " + raison;
            EXPECT_EQ(Ecart_par_noyau_et_lecteur(texte, initial, Chargement::invalide, attendue, initial), "") << k << ' ' << faux;
        }
}

// Des lignes vides a cheval sur un rechargement, puis une faute trouvee par la lecture
// octet a octet ou dans un lot. Plus de 255 d'un coup : le compte par blocs ne deborde pas.
TEST(Chargement, LignesAChevalSurUnRechargement) {
    const Matrice initial = Graphe_initial();
    const std::pair<std::string, std::string> fautes[] = {
        {"0 1 x -1", "entier attendu."},
        {"0 150 2 -1", "sommet 150 hors de 0 a 99."},
    };
    std::vector<Lecteur> lecteurs;
    for (const std::ptrdiff_t capacite : {std::ptrdiff_t{64}, std::ptrdiff_t{65}, std::ptrdiff_t{128}, CAPACITE_TAMPON})
        for (const std::size_t morceau : {TOUT, std::size_t{1}}) lecteurs.push_back({capacite, morceau});
    for (const int vides : {200, 1000})
        for (const auto& cas : fautes) {
            const std::string& faute = cas.first;  // pas de liaison structuree : le lambda la prend
            const std::string attendue = "ligne " + std::to_string(vides + 1) + ", " + cas.second;
            EXPECT_EQ(Pour_chaque_noyau_et_lecteur(lecteurs, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement&) {
                          // Les fins de ligne commencent 100 octets avant la fin du premier tampon plein.
                          const std::string texte = "3 0 1 4 " + std::string(std::max<std::ptrdiff_t>(lecteur.capacite - 108, 0), ' ') +
                                                    std::string(static_cast<std::size_t>(vides), '\n') + faute + std::string(200, ' ');
                          Matrice m = initial;
                          const Chargement r = Lire(texte, m, lecteur, noyau);
                          return r.raison != attendue ? "raison \"" + r.raison + "\"" : Difference(initial, m);
                      }),
                      "")
                << vides << " fins de ligne, " << faute;
        }
}

// Une faute parmi des entiers d'un chiffre, un par ligne : jusqu'a 32 entiers par fenetre
// de 64 octets, la faute entre le 17e et le 31e (depart ou arrivee -2, sur sa ligne).
TEST(Chargement, FauteDansUneFenetreDense) {
    const Matrice initial = Graphe_initial();
    for (int k = 17; k <= 31; ++k) {
        if (k % 3 == 1) continue;  // un poids : tout entier y est valide
        std::string texte = "9\n";
        for (int i = 2; i <= 61; ++i) texte += i == k ? "-2\n" : std::to_string(i % 9) + "\n";
        texte += "-1\n";
        EXPECT_EQ(Ecart_a_chaque_place(texte, initial, Chargement::invalide,
                                   "ligne " + std::to_string(k) + ", sommet -2 hors de 0 a 99.", initial),
                  "")
            << "faute au " << k << "e entier";
    }
}

// Une lecture qui echoue donne l'erreur de lecture et laisse le graphe intact, sauf
// si le -1 final est deja lu : rien au-dela ne compte.
TEST(Chargement, ErreurDeLecture) {
    const std::string long_texte = Genere(3, 30000, false).texte;
    const std::string erreur = "erreur de lecture du fichier.";
    struct Cas {
        std::string texte;
        std::size_t panne;  // octets servis avant la lecture qui echoue
        std::ptrdiff_t capacite;
        Chargement::Etat etat;
        std::string raison;
    };
    const Cas cas[] = {
        {long_texte, 0, CAPACITE_TAMPON, Chargement::invalide, erreur},
        {long_texte, 100, CAPACITE_TAMPON, Chargement::invalide, erreur},
        {long_texte, 3 * 65536 + 17, 65536, Chargement::invalide, erreur},
        {long_texte, 3 * 128 + 17, 128, Chargement::invalide, erreur},
        {long_texte, long_texte.size() - 3, 128, Chargement::invalide, erreur},
        {"3\n0 1 4\n", 8, CAPACITE_TAMPON, Chargement::invalide, erreur},  // pas de "fin du fichier"
        {"3\n0 1 4\n-", 9, CAPACITE_TAMPON, Chargement::invalide, erreur},
        {"3\n0 1 x\n", 8, CAPACITE_TAMPON, Chargement::invalide, "ligne 2, entier attendu."},
        {"3\n0 1 4\n-1", 10, CAPACITE_TAMPON, Chargement::charge, ""},
        {"3\n0 1 4\n-1\n", 11, 3, Chargement::charge, ""},
    };
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas) {
        const Matrice attendue =
            c.etat == Chargement::charge ? Avec(initial, 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}}) : initial;
        EXPECT_EQ(Pour_chaque_noyau_et_lecteur({{c.capacite}}, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement& memoire) {
                      Source_texte source = Source_de(c.texte, lecteur, c.panne);
                      Matrice m = initial;
                      const Chargement r = Lire_graphe(source, m, memoire, noyau);
                      if (r.etat != c.etat || r.raison != c.raison) return "etat " + std::to_string(r.etat) + " (" + r.raison + ")";
                      if (source.lectures_apres_l_erreur != 0) return std::string("source relue apres son erreur");
                      return Difference(attendue, m);
                  }),
                  "")
            << c.texte.size() << " octets, panne a " << c.panne;
    }
}

// Une source relisible ne compte les lignes qu'a une faute, en relisant ce qui precede le
// tampon : la ligne est la meme que comptee a la volee ; une relecture qui echoue ou
// s'arrete avant (le fichier raccourci depuis) donne l'erreur de lecture, pas une ligne
// fausse. Une faute dans le premier tampon ne relit rien.
TEST(Chargement, LigneDUneFauteRelue) {
    const std::string erreur = "erreur de lecture du fichier.";
    const std::string triplets = [] {
        std::string t = "5\n";
        for (int i = 0; i < 40; ++i) t += "0 1 " + std::to_string(i) + "\n";
        return t;
    }();  // 41 lignes, 272 octets
    struct Cas {
        const char* nom;
        std::string texte;
        std::size_t relu_jusqua;
        std::string raison;
        bool relu;
    };
    const Cas cas[] = {
        {"faute dans un lot, tout relu", triplets + "0 150 2\n-1\n", TOUT, "ligne 42, sommet 150 hors de 0 a 99.", true},
        {"faute dans un lot, relu jusqu'au tampon", triplets + "0 150 2\n-1\n", 256, "ligne 42, sommet 150 hors de 0 a 99.", true},
        {"faute dans un lot, relecture courte", triplets + "0 150 2\n-1\n", 255, erreur, true},
        {"faute octet a octet, tout relu", triplets + "0 1 x\n", TOUT, "ligne 42, entier attendu.", true},
        {"faute octet a octet, rien relu", triplets + "0 1 x\n", 0, erreur, true},
        {"fin de ligne au premier octet", "\n" + triplets + "0 1 x\n", TOUT, "ligne 43, entier attendu.", true},
        // Le Suivant commence apres le 39 (octet 271) et trouve x deux tampons plus loin.
        {"faute a deux tampons du debut du Suivant", triplets + std::string(300, '\n') + "x\n", TOUT, "ligne 342, entier attendu.", true},
        {"faute a deux tampons du debut du Suivant, relu jusqu'a lui", triplets + std::string(300, '\n') + "x\n", 271, "ligne 342, entier attendu.", true},
        {"faute a deux tampons du debut du Suivant, relecture courte", triplets + std::string(300, '\n') + "x\n", 270, erreur, true},
        {"faute dans le premier tampon", "5\n0 1 2\n0 x\n", 0, "ligne 3, entier attendu.", false},
        {"fin du fichier", triplets, 0, "fin du fichier avant le -1 final.", false},
    };
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas) {
        Source_texte source(c.texte, TOUT, TOUT, true, c.relu_jusqua);
        Matrice m = initial;
        const Chargement r = Lire_graphe(source, m, Memoire(256));
        EXPECT_EQ(r.raison, c.raison) << c.nom;
        EXPECT_EQ(source.relectures > 0, c.relu) << c.nom;
        EXPECT_EQ(Difference(initial, m), "") << c.nom;
    }
}

// La source n'est plus lue des que le -1 final et l'octet qui le suit sont la : un tube
// dont l'ecrivain reste ouvert ne fait pas attendre. Un -1 colle a la fin demande une
// lecture de plus, pour savoir que l'entier s'arrete ; une fin annoncee n'est pas relue.
TEST(Chargement, RienNEstLuApresLeMoinsUnFinal) {
    struct Cas {
        std::string texte;
        Chargement::Etat etat;
        int lectures_apres_la_fin;
    };
    const Cas cas[] = {
        {"3\n0 1 4\n-1\n", Chargement::charge, 0},
        {"3 -1 ", Chargement::charge, 0},
        {"3 -1x", Chargement::charge, 0},
        {std::string(200, ' ') + "3\n0 1 4\n-1\n", Chargement::charge, 0},
        {Genere(5, 3000, true).texte, Chargement::charge, 0},
        {"3\n0 1 4\n-1", Chargement::charge, 1},
        {"3\n0 1 4", Chargement::invalide, 1},
        {"3\n0 1 4\n", Chargement::invalide, 1},
        {"3\n0 1 4\n-", Chargement::invalide, 1},
        {"", Chargement::invalide, 1},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Pour_chaque_noyau_et_lecteur(LECTEURS, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement& memoire) {
                      Source_texte source = Source_de(c.texte, lecteur);
                      Matrice m = Graphe_initial();
                      const Chargement::Etat etat = Lire_graphe(source, m, memoire, noyau).etat;
                      if (etat != c.etat) return "etat " + std::to_string(etat);
                      if (source.lectures_apres_la_fin != c.lectures_apres_la_fin)
                          return std::to_string(source.lectures_apres_la_fin) + " lectures apres la fin";
                      return std::string();
                  }),
                  "")
            << c.texte.substr(0, 12) << "... (" << c.texte.size() << " octets)";
}

// La memoire reprise d'un chargement a l'autre garde ses anciens octets : la lecture
// s'arrete a la fin des octets lus, et ne lit rien au-dela de sa memoire (sous ASan).
TEST(Chargement, MemoireRepriseAvecDAnciensChiffres) {
    for (const std::string& texte : {std::string("3 0 1 4 -1"), std::string("3\n0 1 4\n-1\n"), std::string(70, ' ') + "3 0 1 4 -1 "})
        EXPECT_EQ(Pour_chaque_noyau_et_lecteur({{128}, {128, 1}, {128, 3}}, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement& memoire) {
                      std::fill_n(memoire.Octets(), memoire.Capacite() + 1, '7');
                      Source_texte source = Source_de(texte, lecteur);
                      Matrice m = Graphe_initial();
                      const Chargement r = Lire_graphe(source, m, memoire, noyau);
                      if (r.etat != Chargement::charge) return "refuse : " + r.raison;
                      return m.matrice[0][1] == 4 ? std::string() : "[0][1] = " + std::to_string(m.matrice[0][1]);
                  }),
                  "")
            << texte;
}

// 2 et 40000 triplets (plus de 400 Ko), puis fin.
std::string Loin(const std::string& fin) {
    std::string texte = "2\n";
    for (int i = 0; i < 40000; ++i) texte += "0 1 " + std::to_string(i) + "\n";
    return texte + fin;
}

TEST(Chargement, FichierParSonNom) {
    Dossier_temporaire dossier;
    const std::string graphe = dossier.Ecrit("graphe.txt", "2\n0 1 4\n-1\n");
    const std::string nom_avec_nul = graphe + std::string(1, '\0') + "ignore";
    std::filesystem::create_directory(dossier.Chemin() + "/dossier");
    std::mt19937 hasard(2026);
    std::string octets(4096, ' ');
    for (char& c : octets) c = static_cast<char>(hasard() & 0xff);
    struct Cas {
        std::string nom;
        Chargement::Etat etat;
        std::string raison;
    };
    const Cas cas[] = {
        {graphe, Chargement::charge, ""},
        {dossier.Chemin() + "/absent.txt", Chargement::introuvable, ""},
        {dossier.Chemin() + "/dossier", Chargement::dossier, ""},
        {nom_avec_nul, Chargement::introuvable, ""},  // ouvert tel quel, il designerait graphe.txt
        {dossier.Ecrit("vide.txt", ""), Chargement::invalide, "fin du fichier avant le -1 final."},
        {Peripherique_nul(), Chargement::invalide, "fin du fichier avant le -1 final."},
        {dossier.Ecrit("\xc3\xa9t\xc3\xa9.txt", "2\n0 1 4\n-1\n"), Chargement::charge, ""},  // nom en UTF-8
        {dossier.Ecrit("nuls.txt", std::string(1000, '\0')), Chargement::invalide, "ligne 1, entier attendu."},
        {dossier.Ecrit("hasard.bin", octets), Chargement::invalide, "ligne 1, entier attendu."},
        // Au-dela du premier tampon : la ligne comptee en relisant le fichier.
        {dossier.Ecrit("loin.txt", Loin("0 1 x\n")), Chargement::invalide, "ligne 40002, entier attendu."},
        {dossier.Ecrit("loin_lot.txt", Loin("0 150 2\n-1\n")), Chargement::invalide, "ligne 40002, sommet 150 hors de 0 a 99."},
    };
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas) {
        Matrice m = initial;
        const Chargement r = Charge_fichier(c.nom, m, Memoire());
        EXPECT_EQ(r.etat, c.etat) << c.nom.c_str();
        EXPECT_EQ(r.raison, c.raison) << c.nom.c_str();
        const Matrice attendue =
            c.etat == Chargement::charge ? Avec(initial, 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, 4}}) : initial;
        EXPECT_EQ(Difference(attendue, m), "") << c.nom.c_str();
    }
}

// Chaque chargement ferme son fichier, qu'il reussisse ou non : des centaines de suite
// n'en laissent aucun ouvert.
TEST(Chargement, AucunFichierNeResteOuvert) {
    Dossier_temporaire dossier;
    const std::string noms[] = {
        dossier.Ecrit("bon.txt", "2\n0 1 4\n-1\n"),
        dossier.Ecrit("faux.txt", "2\n0 1 x\n-1\n"),
        dossier.Ecrit("coupe.txt", "2\n0 1"),
        dossier.Chemin(),
        dossier.Chemin() + "/absent.txt",
    };
    const int avant = Descripteurs_ouverts();
    for (int i = 0; i < 100; ++i)
        for (const std::string& nom : noms) {
            Matrice m = Graphe_initial();
            Charge_fichier(nom, m, Memoire());
        }
    EXPECT_EQ(Descripteurs_ouverts(), avant);
    // Sous Windows, un fichier encore ouvert (sans partage de suppression) ne s'efface pas.
    for (const std::string& nom : noms) {
        std::error_code erreur;
        if (std::filesystem::is_regular_file(std::filesystem::u8path(nom))) {
            EXPECT_TRUE(std::filesystem::remove(std::filesystem::u8path(nom), erreur)) << nom << " : " << erreur.message();
        }
    }
}

// Un fichier de plus de 2 Gio (creux) s'ouvre et se lit jusqu'a son -1, sur tout systeme.
TEST(Chargement, FichierDePlusDe2Gio) {
    Dossier_temporaire dossier;
    const std::string nom = dossier.Ecrit("gros.txt", "2\n0 1 4\n-1\n");
    std::error_code erreur;
    std::filesystem::resize_file(std::filesystem::u8path(nom), (std::uintmax_t{1} << 31) + 10, erreur);
    if (erreur) GTEST_SKIP() << "pas de fichier de 2 Gio ici : " << erreur.message();
    Matrice m = Graphe_initial();
    const Chargement r = Charge_fichier(nom, m, Memoire());
    EXPECT_EQ(r.etat, Chargement::charge) << r.raison;
    EXPECT_EQ(m.matrice[0][1], 4);
}

// Source de "3\n0 1 4\n", puis vides fins de ligne, puis fin : une faute au-dela de
// 2^31 lignes, sans texte en memoire.
class Lignes_vides : public Source {
public:
    Lignes_vides(std::int64_t vides, std::string fin) : reste_(vides), fin_(std::move(fin)) {}
    bool Lit(char* octets, std::size_t n, std::size_t& lus) override {
        if (debut_servi_ < debut_.size()) {
            lus = Sert(debut_, debut_servi_, octets, n);
        } else if (reste_ == 0) {
            lus = Sert(fin_, fin_servi_, octets, n);
        } else {
            lus = static_cast<std::size_t>(std::min<std::int64_t>(reste_, static_cast<std::int64_t>(n)));
            std::fill_n(octets, lus, '\n');
            reste_ -= static_cast<std::int64_t>(lus);
        }
        return true;
    }

private:
    // La suite de texte apres servi octets ; 0 (la fin) s'il n'en reste rien.
    static std::size_t Sert(const std::string& texte, std::size_t& servi, char* octets, std::size_t n) {
        const std::size_t k = texte.copy(octets, n, servi);
        servi += k;
        return k;
    }
    const std::string debut_ = "3\n0 1 4\n";
    std::int64_t reste_;
    std::string fin_;
    std::size_t debut_servi_ = 0, fin_servi_ = 0;
};

// Plus de 2 Gio d'octets a examiner par test : une minute et plus sous un processeur
// emule, ou ils sont sautes. Un test par chemin, pour que chacun reste court sous les
// sanitizers.
class LignesAuDelaDe2Puissance31 : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(GRAPHE_EMULATEUR).find("qemu") != std::string::npos)
            GTEST_SKIP() << "trop long sous " << GRAPHE_EMULATEUR << " ; verifie sur la machine et sous wine";
    }

    static constexpr std::int64_t VIDES = (std::int64_t{1} << 31) + 5;

    // La raison du refus de "3\n0 1 4\n", VIDES fins de ligne, puis fin.
    static std::string Raison(const std::string& fin) {
        Lignes_vides source(VIDES, fin);
        Matrice m = Graphe_initial();
        return Lire_graphe(source, m, Memoire(65536)).raison;
    }
};

// La faute trouvee par la lecture octet a octet.
TEST_F(LignesAuDelaDe2Puissance31, FauteOctetAOctet) {
    EXPECT_EQ(Raison("x"), "ligne " + std::to_string(VIDES + 3) + ", entier attendu.");
}

// La faute trouvee dans un lot.
TEST_F(LignesAuDelaDe2Puissance31, FauteDansUnLot) {
    EXPECT_EQ(Raison("0 1 4\n0 150 2\n-1\n" + std::string(100, ' ')),
              "ligne " + std::to_string(VIDES + 4) + ", sommet 150 hors de 0 a 99.");
}

// Aux regles du fichier seul, chaque case qu'un triplet de poids -1 ecrit est marquee,
// qu'il arrive dans un lot ou octet a octet (a cheval sur deux fenetres), meme remplace
// ensuite ; la diagonale aussi. La memoire reprise d'un chargement a l'autre est remise.
TEST(Chargement, CasesAMoinsUn) {
    const std::string texte = "4\n0 1 5\n1 2 -1\n2 3 -1\n3 3 -1\n0 1 -1\n0 1 6\n-1\n";
    const std::vector<std::pair<int, int>> marquees = {{0, 1}, {1, 2}, {2, 3}, {3, 3}};
    for (const auto& variante_et_texte : Avec_espaces(texte)) {
        const std::string& avec_espaces = variante_et_texte.second;
        EXPECT_EQ(Pour_chaque_noyau_et_lecteur(LECTEURS, [&](const Noyau& noyau, const Lecteur& lecteur, Memoire_de_chargement& memoire) {
                      memoire.Moins_un().set(99 * NB_SOMMETS_MAX + 98);  // d'un chargement d'avant
                      Source_texte source = Source_de(avec_espaces, lecteur);
                      Matrice m = Matrice_vide(7);
                      const Chargement r = Lire_graphe(source, m, memoire, noyau, Regles::fichier_seul);
                      if (r.etat != Chargement::charge) return "etat " + std::to_string(r.etat) + " (" + r.raison + ")";
                      Cases_a_moins_un attendues;
                      for (const auto& [i, j] : marquees) attendues.set(static_cast<std::size_t>(i * NB_SOMMETS_MAX + j));
                      if (memoire.Moins_un() != attendues)
                          return std::to_string(memoire.Moins_un().count()) + " cases marquees au lieu de 4";
                      return std::string();
                  }),
                  "")
            << variante_et_texte.first;
    }
}

TEST(Enregistrements, EtatsVides) {
    const Matrice m = Matrice_vide(7);
    EXPECT_EQ(m.nb_sommets, 7);
    for (const auto& ligne : m.matrice)
        for (int valeur : ligne) ASSERT_EQ(valeur, -1);

    const Dijkstra d = Dijkstra_vide();
    for (int i = 0; i < NB_SOMMETS_MAX; ++i) {
        ASSERT_EQ(d.distance[i], -1) << i;
        ASSERT_EQ(d.suite[i].nb, 0) << i;
        for (int sommet : d.suite[i].liste) ASSERT_EQ(sommet, -1) << i;
    }
}

}  // namespace
