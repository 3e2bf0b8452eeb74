// Le dialogue --complet, dans le processus : A, L, Q, et S (tout ou rien, jamais un
// fichier perdu ni un temporaire laisse).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include "aides.h"
#include "dialogue/dialogues.h"
#include "dialogue/programme.h"
#include "dialogues_attendus.h"
#include "graphe/format.h"
#include "graphe/representations.h"
#include "graphe/sommets.h"
#include "sauvegarde/ecriture.h"
#include "sauvegarde/ecriture_essais.h"
#include "systeme.h"

namespace {

namespace fs = std::filesystem;

const std::string M = ECRAN_MENU_COMPLET;
const std::string F = QUESTION_FICHIER;
const std::string S = QUESTION_SOMMET;
const std::string R = QUESTION_REMPLACER;


// Les noms du dossier, tries.
std::string Noms(const std::string& dossier) {
    // directory_iterator promises no order, so the names are sorted before being joined and two
    // listings can be compared as strings. A space follows each name, the last one too: a
    // directory holding just g.txt gives "g.txt ", as expected further down.
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(fs::u8path(dossier))) noms.push_back(e.path().filename().u8string());
    std::sort(noms.begin(), noms.end());
    std::string liste;
    for (const auto& n : noms) liste += n + " ";
    return liste;
}

TEST(Complet, Dialogues) {
    Dossier_temporaire dossier;
    const std::string trois = dossier.Ecrit("trois.txt", "3\n0 1 4\n1 2 7\n-1\n");
    const std::string negatif = dossier.Ecrit("negatif.txt", "3\n0 1 4\n2 0 -5\n1 2 -3\n-1\n");
    const std::string sans_circuit = dossier.Ecrit("sans_circuit.txt", "4\n0 1 4\n1 2 -3\n2 3 -2\n0 3 2\n-1\n");
    const std::string zero = dossier.Ecrit("zero.txt", "0\n-1\n");
    const std::string zero_arc = dossier.Ecrit("zero_arc.txt", "0\n5 6 1\n-1\n");
    const std::string hors = dossier.Ecrit("hors.txt", "2\n0 1 -7\n5 6 1\n1 50 3\n-1\n");
    const std::string deux = dossier.Ecrit("deux.txt", "2\n0 1 9\n-1\n");
    const std::string moins_deux = dossier.Ecrit("moins_deux.txt", "-2\n5 6 1\n-1\n");
    const std::string efface = dossier.Ecrit("efface.txt", "3\n1 2 -1\n0 1 3\n-1\n");
    const std::string boucle = dossier.Ecrit("boucle.txt", "3\n2 2 5\n0 1 4\n-1\n");
    const std::string un_a_n = dossier.Ecrit("un_a_n.txt", "3\n1 2 4\n2 3 7\n-1\n");
    const std::string au_dela = dossier.Ecrit("au_dela.txt", "4\n0 5 2\n-1\n");
    const std::string espace_manquante = dossier.Ecrit("espace.txt", "30\n0 1 4\n1 27\n2 3 1\n-1\n");
    const std::string poids_oublie = dossier.Ecrit("oublie.txt", "4\n0 1 4\n1 2\n2 3 1\n-1\n");
    const std::string nombre_de_trop = dossier.Ecrit("de_trop.txt", "4\n0 1 4 5\n1 2 7\n2 3 1\n-1\n");
    const std::string a_cheval = dossier.Ecrit("a_cheval.txt", "3\n0 1\n4 1\n2 7 -1\n");
    const std::string autre_trois = dossier.Ecrit("autre_trois.txt", "3\n0 2 5\n-1\n");
    const auto cite = [](const std::string& nom) { return "\"" + nom + "\", "; };
    const std::string grille3 = "Nombre de sommets : 3\n  0 1 2\n0 . 4 .\n1 . . 7\n2 . . .\n";
    const std::string grille2 = "Nombre de sommets : 2\n  0 1\n0 . 9\n1 . .\n";
    // Ce que A dit d'abord : le fichier du graphe, oriente.
    const auto de = [](const std::string& nom) { return "Graphe de \"" + nom + "\", oriente.\n"; };
    const std::string BF = "Plus courts chemins par Bellman-Ford (un poids est negatif) :\n";
    const auto sans_chemin = [](const std::string& depart, const std::string& vers) {
        return "Aucun chemin de " + depart + " vers " + vers +
               ", d'ou des arcs menent pourtant a des sommets atteints : un graphe non oriente se charge avec --non-oriente.\n";
    };
    const std::string rien = "Rien a afficher : " + AUCUN_GRAPHE;
    const std::string A = QUESTION_ARRIVEE, TOUS = ARRIVEE_TOUS;
    const std::string D3 = "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin) :\n"
                           "   0  1  2\n0  0  4 11\n1  -  0  7\n2  -  -  0\n"
                           "Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun) :\n"
                           "  0 1 2\n0 - 0 1\n1 - - 1\n2 - - -\n";
    const std::string SANS_L = "Aucune etape a montrer : rien n'a ete calcule depuis le dernier chargement (entree L ou D).\n";
    struct Cas {
        std::string entree;
        std::string sortie;
    };
    const Cas cas[] = {
        // Avant tout chargement, A, L et S disent qu'il n'y a pas de graphe, sans rien demander.
        {"a\n", M + rien + M},
        {"q\nc\n", M},  // Q quitte : le reste n'est pas lu
        {"Q", M},
        // "0" n'est pas une touche : le menu le dit, une ligne vide non.
        {"l\n0\n", M + "L'algorithme n'a pas ete lance : " + AUCUN_GRAPHE + M + CHOIX_INCONNU},
        {"x\n\n \nqx\n", M + CHOIX_INCONNU + CHOIX_INCONNU},
        {std::string(1 << 20, 'z') + "\nX\n\tq\nQ\n", M + CHOIX_INCONNU + CHOIX_INCONNU + CHOIX_INCONNU},
        {"s\nl\n", M + PAS_SAUVEGARDE + AUCUN_GRAPHE + M + "L'algorithme n'a pas ete lance : " + AUCUN_GRAPHE + M},
        {"c\n" + trois + "\na\nl\n1\n\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + de(trois) + grille3 + M + S + "Sommet=1\n\n" + A + TOUS +
             "Distance de 1 a 0 : aucun chemin\nDistance de 1 a 1 : 0 (1)\nDistance de 1 a 2 : 7 (1 -> 2)\n" +
             sans_chemin("1", "0") + M},
        // Le sommet d'arrivee : lui seul ; ses refus, comme ceux du depart ; le reste de la
        // ligne du depart n'est pas une reponse.
        {"c\n" + trois + "\nl\n0 x\n 2 \n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A + "Arrivee=2\n\n" +
             "Distance de 0 a 2 : 11 (0 -> 1 -> 2)\n" + M},
        {"c\n" + trois + "\nl\n1\n+0\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=1\n\n" + A + "Arrivee=0\n\n" +
             "Distance de 1 a 0 : aucun chemin\n" + sans_chemin("1", "0") + M},
        {"c\n" + trois + "\nl\n0\n3\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A + "Arrivee=3\n\n" +
             "L'algorithme n'a pas ete lance : le sommet d'arrivee 3 n'est pas entre 0 et 2.\n" + M},
        {"c\n" + trois + "\nl\n0\n-1\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A + "Arrivee=-1\n\n" +
             "L'algorithme n'a pas ete lance : le sommet d'arrivee -1 n'est pas entre 0 et 2.\n" + M},
        {"c\n" + trois + "\nl\n0\ndeux\na\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A + "Sommet d'arrivee invalide.\n\n" +
             M + de(trois) + grille3 + M},
        {"c\n" + trois + "\nl\n0\n2x\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A + "Sommet d'arrivee invalide.\n\n" + M},
        {"c\n" + trois + "\nl\n0\n99999999999\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A + "Sommet d'arrivee invalide.\n\n" + M},
        {"c\n" + trois + "\nl\n0\n", M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A},
        {"c\n" + trois + "\nl\n0", M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + A},
        // D : toutes les paires ; E : les etapes du dernier L, tant que le graphe ne change pas.
        {"c\n" + trois + "\nd\n", M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + D3 + M},
        {"d\ne\n", M + "Les distances n'ont pas ete calculees : " + AUCUN_GRAPHE + M + "Aucune etape a montrer : " + AUCUN_GRAPHE + M},
        // E apres D : les etapes de Floyd-Warshall ; apres L, celles de L ; apres un
        // chargement, aucune.
        {"c\n" + trois + "\nd\ne\nl\n0\n2\ne\nd\nc\n" + trois + "\ne\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + D3 + M +
             "Etapes de Floyd-Warshall : a l'etape de chaque sommet, les chemins peuvent passer par lui ; D : les "
             "distances, P : les predecesseurs ; * : abaisse a cette etape ; - : aucun.\n"
             "Au depart, les arcs :\n"
             "D(0)    0   1   2\n    0   0   4   -\n    1   -   0   7\n    2   -   -   0\n"
             "P(0)    0   1   2\n    0   -   0   -\n    1   -   -   1\n    2   -   -   -\n"
             "Etape 1, par 0 : aucune baisse.\n"
             "D(1)    0   1   2\n    0   0   4   -\n    1   -   0   7\n    2   -   -   0\n"
             "P(1)    0   1   2\n    0   -   0   -\n    1   -   -   1\n    2   -   -   -\n"
             "Etape 2, par 1 :\n"
             "D(2)    0   1   2\n    0   0   4 11*\n    1   -   0   7\n    2   -   -   0\n"
             "P(2)    0   1   2\n    0   -   0  1*\n    1   -   -   1\n    2   -   -   -\n"
             "d(0,2) : d(0,1) + d(1,2) = 4 + 7 = 11, aucun chemin avant.\n"
             "Etape 3, par 2 : aucune baisse.\n"
             "D(3)    0   1   2\n    0   0   4  11\n    1   -   0   7\n    2   -   -   0\n"
             "P(3)    0   1   2\n    0   -   0   1\n    1   -   -   1\n    2   -   -   -\n" + M + S + "Sommet=0\n\n" + A +
             "Arrivee=2\n\n" + "Distance de 0 a 2 : 11 (0 -> 1 -> 2)\n" + M +
             "Etapes de Dijkstra depuis 0 : un sommet fixe par rang ; d(p) : distance d par p ; * : fixe a cette etape ; "
             ". : deja fixe ; - : pas encore atteint.\n"
             "Etape      0      1      2\n    1     0*      -      -\n    2      .  4(0)*      -\n    3      .      . 11(1)*\n"
             "Arrivee 2 fixee a l'etape 3 : le calcul s'arrete la (E apres L vers tous les sommets donne chaque etape).\n" +
             M + D3 + M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + SANS_L + M},
        {"c\n" + zero + "\nd\ne\n",
         M + F + Charge_dit(zero, "0 sommet, aucun arc") + M +
             "Les distances n'ont pas ete calculees : le graphe n'a aucun sommet.\n" + M + SANS_L + M},
        {"c\n" + trois + "\ne\nl\n0\n2\ne\nc\n" + trois + "\ne\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + SANS_L + M + S + "Sommet=0\n\n" + A + "Arrivee=2\n\n" +
             "Distance de 0 a 2 : 11 (0 -> 1 -> 2)\n" + M +
             "Etapes de Dijkstra depuis 0 : un sommet fixe par rang ; d(p) : distance d par p ; * : fixe a cette etape ; "
             ". : deja fixe ; - : pas encore atteint.\n"
             "Etape      0      1      2\n    1     0*      -      -\n    2      .  4(0)*      -\n    3      .      . 11(1)*\n"
             "Arrivee 2 fixee a l'etape 3 : le calcul s'arrete la (E apres L vers tous les sommets donne chaque etape).\n" + M +
             F + Charge_dit(trois, "3 sommets, 2 arcs") + M + SANS_L + M},
        {"c\n" + trois + "\nl\n3\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S +
             "Sommet=3\n\nL'algorithme n'a pas ete lance : le sommet 3 n'est pas entre 0 et 2.\n" + M},
        {"c\n" + trois + "\nl\n-1\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S +
             "Sommet=-1\n\nL'algorithme n'a pas ete lance : le sommet -1 n'est pas entre 0 et 2.\n" + M},
        {"c\n" + trois + "\nl\nabc\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet de depart invalide.\n\n" + M},
        {"c\n" + trois + "\nl\n", M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S},
        // Un poids negatif : Bellman-Ford ; le circuit 0 -> 1 -> 2 -> 0 (4 - 3 - 5) nomme,
        // et tout ce qu'il atteint sans plus court chemin.
        {"c\n" + negatif + "\nl\n0\n\n",
         M + F + Charge_dit(negatif, "3 sommets, 3 arcs") + M + S +
             "Sommet=0\n\n" + A + TOUS + BF + "Circuit de poids negatif atteint depuis 0 : 0 -> 1 -> 2 -> 0 (poids -4) ; les sommets qu'il "
             "atteint n'ont pas de plus court chemin.\n"
             "Distance de 0 a 0 : pas de plus court chemin (circuit de poids negatif)\n"
             "Distance de 0 a 1 : pas de plus court chemin (circuit de poids negatif)\n"
             "Distance de 0 a 2 : pas de plus court chemin (circuit de poids negatif)\n" + M},
        {"c\n" + sans_circuit + "\nl\n0\n\n",
         M + F + Charge_dit(sans_circuit, "4 sommets, 4 arcs") + M + S +
             "Sommet=0\n\n" + A + TOUS + BF + "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 4 (0 -> 1)\nDistance de 0 a 2 : 1 (0 -> 1 -> 2)\n"
             "Distance de 0 a 3 : -1 (0 -> 1 -> 2 -> 3)\n" + M},
        {"c\n" + zero + "\na\nl\n0\n",
         M + F + Charge_dit(zero, "0 sommet, aucun arc") + M + de(zero) + "Nombre de sommets : 0\nLe graphe n'a aucun sommet.\n" +
             M + S + "Sommet=0\n\nL'algorithme n'a pas ete lance : le graphe n'a aucun sommet.\n" + M},
        {"c\n" + boucle + "\na\n",
         M + F + Charge_dit(boucle, "3 sommets, 2 arcs") + M + de(boucle) + "Nombre de sommets : 3\n  0 1 2\n0 . 4 .\n1 . . .\n2 . . 5\n" + M},
        // Les sommets d'un fichier vont de 0 a son nombre moins un ; un nombre negatif est refuse.
        {"c\n" + zero_arc + "\na\n",
         M + F + PAS_CHARGE + cite(zero_arc) + "ligne 2, sommet 5 hors du graphe : le fichier annonce 0 sommet, il ne "
                                               "peut avoir aucun arc.\n" + M + rien + M},
        {"c\n" + hors + "\n",
         M + F + PAS_CHARGE + cite(hors) + "ligne 3, sommet 5 hors du graphe : le fichier annonce 2 sommets, numerotes "
                                           "de 0 a 1.\n" + M},
        {"c\n" + moins_deux + "\n",
         M + F + PAS_CHARGE + cite(moins_deux) + "ligne 1, -2 sommets : le nombre de sommets va de 0 a 100.\n" + M},
        {"c\n" + au_dela + "\n",
         M + F + PAS_CHARGE + cite(au_dela) + "ligne 2, sommet 5 hors du graphe : le fichier annonce 4 sommets, "
                                              "numerotes de 0 a 3.\n" + M},
        // Le sommet n, jamais 0 : numerote de 1 a n, et lu ainsi.
        {"c\n" + un_a_n + "\n", M + F + Charge_dit(un_a_n, "3 sommets numerotes de 1 a 3, 2 arcs") + M},
        // Une faute de frappe : la ligne ou elle est, meme quand le lecteur la trouve plus loin.
        {"c\n" + espace_manquante + "\n",
         M + F + PAS_CHARGE + cite(espace_manquante) + "fin du fichier avant le -1 final. La ligne 3 tient 2 nombres, et "
                                                       "non des triplets depart arrivee poids : la faute vient sans doute "
                                                       "de la.\n" + M},
        {"c\n" + poids_oublie + "\n",
         M + F + PAS_CHARGE + cite(poids_oublie) + "fin du fichier avant le -1 final. La ligne 3 tient 2 nombres, et "
                                                   "non des triplets depart arrivee poids : la faute vient sans doute "
                                                   "de la.\n" + M},
        {"c\n" + nombre_de_trop + "\n",
         M + F + PAS_CHARGE + cite(nombre_de_trop) + "ligne 2, sommet 5 hors du graphe : le fichier annonce 4 sommets, "
                                                     "numerotes de 0 a 3. La ligne 2 tient 4 nombres, et non des "
                                                     "triplets depart arrivee poids : la faute vient sans doute de la.\n" + M},
        // Des triplets a cheval sur les lignes se lisent comme avant.
        {"c\n" + a_cheval + "\na\n", M + F + Charge_dit(a_cheval, "3 sommets, 2 arcs") + M + de(a_cheval) + grille3 + M},
        // Un chargement donne le graphe du fichier et lui seul, ou laisse le graphe tel quel.
        {"c\n" + trois + "\nc\n" + deux + "\na\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F + Charge_dit(deux, "2 sommets, 1 arc") + M + de(deux) + grille2 + M},
        {"c\n" + trois + "\nc\n" + autre_trois + "\na\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F + Charge_dit(autre_trois, "3 sommets, 1 arc") + M +
             de(autre_trois) + "Nombre de sommets : 3\n  0 1 2\n0 . . 5\n1 . . .\n2 . . .\n" + M},
        {"c\n" + boucle + "\nc\n" + deux + "\na\n",
         M + F + Charge_dit(boucle, "3 sommets, 2 arcs") + M + F + Charge_dit(deux, "2 sommets, 1 arc") + M + de(deux) + grille2 + M},
        {"c\n" + trois + "\nc\n" + efface + "\na\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F + Charge_dit(efface, "3 sommets, 1 arc ; un poids de -1 veut dire \"aucun arc\" : le triplet 1 2 -1 retire l'arc de 1 a 2") + M +
             de(efface) + "Nombre de sommets : 3\n  0 1 2\n0 . 3 .\n1 . . .\n2 . . .\n" + M},
        {"c\n" + trois + "\nc\n" + hors + "\na\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F + PAS_CHARGE + cite(hors) +
             "ligne 3, sommet 5 hors du graphe : le fichier annonce 2 sommets, numerotes de 0 a 1.\n" + M + de(trois) + grille3 + M},
        {"c\n" + trois + "\nc\n" + dossier.Chemin() + "/absent.txt\na\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F + PAS_CHARGE + "le fichier \"" + dossier.Chemin() +
             "/absent.txt\" est introuvable.\n" + M + de(trois) + grille3 + M},
        {"c\n" + dossier.Chemin() + "\n",
         M + F + PAS_CHARGE + "\"" + dossier.Chemin() + "\" est un dossier.\n" + M},
        // Le nom cite tel que l'editeur le dessine : une espace finale se voit entre les
        // guillemets, une commande de terminal est ecrite \xHH.
        // (Windows retire l'espace finale d'un nom : le fichier s'y ouvre.)
        {"c\n" + trois + " \n", M + F +
                                       (Windows() ? Charge_dit(trois + " ", "3 sommets, 2 arcs")
                                                  : PAS_CHARGE + "le fichier \"" + trois + " \" est introuvable.\n") +
                                       M},
        {"c\n\x1b[2J\n", M + F + PAS_CHARGE + "le fichier \"\\x1B[2J\" est introuvable.\n" + M},
        {"c\n" + trois + std::string("\0x\n", 3) + "a\n",
         M + F + PAS_CHARGE + "le nom contient un octet nul.\n" + M + rien + M},
        {"c\n" + trois + "\ns\n\n" + std::string(300, 'x') + "\n",
         M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F + F + "Le nom du fichier est trop long (254 octets au plus).\n" + M},
        {"c\n" + trois + "\ns\n", M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + F},
    };
    for (const Cas& c : cas) {
        Programme p;
        p.complet = true;
        const Dialogue d = Joue(p, c.entree);
        EXPECT_EQ(d.sortie, c.sortie) << '"' << c.entree << '"';
        EXPECT_EQ(d.statut, 0) << '"' << c.entree << '"';
    }
}

// A : la grille tant qu'elle tient en 80 colonnes, sinon la liste des arcs. Chaque rangee
// attend le texte exact, ou (grille trop longue a ecrire) sa largeur et son nombre de
// lignes.
TEST(Complet, GrilleOuListe) {
    struct Arc {
        int i, j;
        std::int32_t poids;
    };
    struct Cas {
        const char* nom;
        int n;
        std::vector<Arc> arcs;
        std::string attendu;  // "" : une grille de largeur colonnes, sur n + 2 lignes
        std::size_t colonnes = 0;
    };
    // Douze sommets : numeros de deux chiffres, chaque colonne et celle des departs a
    // cette largeur.
    std::string douze = "Nombre de sommets : 12\n    0  1  2  3  4  5  6  7  8  9 10 11\n";
    for (int i = 0; i < 12; ++i) {
        douze += (i < 10 ? " " : "") + std::to_string(i);
        for (int j = 0; j < 12; ++j) douze += i == 11 && j == 10 ? "  5" : "  .";
        douze += "\n";
    }
    const Cas cas[] = {
        {"26 sommets : la grille tient tout juste en 80 colonnes", 26, {{0, 25, 10}}, "", 80},
        {"27 sommets : la liste", 27, {{0, 26, 10}}, "Nombre de sommets : 27\n0 -> 26 : 10\n"},
        {"10 sommets, poids de 7 caracteres : 81 colonnes, la liste", 10, {{2, 3, 1000000}},
         "Nombre de sommets : 10\n2 -> 3 : 1000000\n"},
        {"10 sommets, poids negatif de 7 caracteres : la liste", 10, {{2, 3, -100000}},
         "Nombre de sommets : 10\n2 -> 3 : -100000\n"},
        {"10 sommets, poids de 6 caracteres : 71 colonnes, la grille", 10, {{2, 3, 999999}}, "", 71},
        {"numeros de deux chiffres", 12, {{11, 10, 5}}, douze},
        {"boucle montree, 0 de la diagonale non, colonnes au plus large poids", 3,
         {{1, 1, 0}, {2, 2, -2147483647 - 1}, {0, 0, 5}},
         "Nombre de sommets : 3\n            0           1           2\n0           5           .           .\n"
         "1           .           .           .\n2           .           . -2147483648\n"},
        {"81 colonnes sans arc : aucun arc", 27, {}, "Nombre de sommets : 27\nAucun arc.\n"},
    };
    for (const Cas& c : cas) {
        Matrice m = Matrice_vide(c.n);
        for (const Arc& a : c.arcs) m.matrice[a.i][a.j] = a.poids;
        std::ostringstream out;
        Affiche_graphe(m, Sommets{}, out);
        if (!c.attendu.empty()) {
            EXPECT_EQ(out.str(), c.attendu) << c.nom;
            continue;
        }
        std::istringstream lignes(out.str());
        std::size_t large = 0;
        int nombre = 0;
        for (std::string ligne; std::getline(lignes, ligne); ++nombre) large = std::max(large, ligne.size());
        EXPECT_EQ(large, c.colonnes) << c.nom << "\n" << out.str();
        EXPECT_EQ(nombre, c.n + 2) << c.nom << "\n" << out.str();
    }
}

// Un etat quelconque du graphe, sauvegarde puis charge dans un programme qui demarre :
// le meme nombre de sommets et la meme matrice, cases hors d'usage comprises.
TEST(Complet, SauvegardeRelueALIdentique) {
    Dossier_temporaire dossier;
    const std::string nom = dossier.Chemin() + "/g.txt";
    std::mt19937 hasard(2718);
    for (int essai = 0; essai < 200; ++essai) {
        Programme p;
        p.complet = true;
        p.graphe_charge = true;
        p.m.nb_sommets = static_cast<std::int32_t>(hasard() % 106) - 5;
        const int cases = static_cast<int>(hasard() % 300);
        for (int k = 0; k < cases; ++k) {
            const int i = static_cast<int>(hasard() % 100), j = static_cast<int>(hasard() % 100);
            const std::int32_t valeurs[] = {-1, 0, 1, -2, 2147483647, -2147483647 - 1, static_cast<std::int32_t>(hasard())};
            p.m.matrice[i][j] = valeurs[hasard() % 7];
        }
        fs::remove(fs::u8path(nom));
        ASSERT_EQ(Joue(p, "s\n" + nom + "\n").sortie, M + F + Sauvegarde_dite(nom) + M) << "essai " << essai;
        Programme relu;
        ASSERT_EQ(Joue(relu, "c\n" + nom + "\n").sortie, ECRAN_MENU + F + ECRAN_MENU) << "essai " << essai << "\n"
                                                                                   << Contenu_du_fichier(nom);
        EXPECT_EQ(relu.m.nb_sommets, p.m.nb_sommets) << "essai " << essai;
        EXPECT_EQ(Difference(p.m, relu.m), "") << "essai " << essai;
    }
}

TEST(Complet, SauvegardeRefuseeGardeLeFichier) {
    const std::string pas = PAS_SAUVEGARDE;
    const std::string erreur = pas + "erreur d'entree-sortie (" + std::string(Windows() ? "erreur 29" : "errno 5") + ").\n";
    struct Cas {
        const char* nom;
        std::string nom_tape;  // dans le dossier du test
        std::string reponse;   // au remplacement, apres le nom
        Etape_d_ecriture etape;
        std::string sortie;    // apres la question du nom
        int statut = 0;
    };
    const Cas cas[] = {
        {"dossier absent", "absent/g.txt", "", Etape_d_ecriture::aucune, pas + "dossier introuvable.\n" + M},
        {"un dossier pour nom", "dossier", "", Etape_d_ecriture::aucune, pas + "le nom est celui d'un dossier.\n" + M},
        {"reponse N", "g.txt", "n\n", Etape_d_ecriture::aucune, R + pas + "le fichier existe deja.\n" + M},
        {"reponse vide", "g.txt", "\n", Etape_d_ecriture::aucune, R + pas + "le fichier existe deja.\n" + M},
        {"fin de l'entree a la question", "g.txt", "", Etape_d_ecriture::aucune, R + pas + "le fichier existe deja.\n"},
        {"creation en echec", "g.txt", "o\n", Etape_d_ecriture::creation, R + erreur + M},
        {"ecriture en echec", "g.txt", "o\n", Etape_d_ecriture::ecriture, R + erreur + M},
        {"synchronisation en echec", "g.txt", "O\n", Etape_d_ecriture::synchronisation, R + erreur + M},
        {"fermeture en echec", "g.txt", "oui\n", Etape_d_ecriture::fermeture, R + erreur + M},
        {"remplacement en echec", "g.txt", "o\n", Etape_d_ecriture::remplacement, R + erreur + M},
        {"nouveau fichier, creation en echec", "neuf.txt", "", Etape_d_ecriture::creation, erreur + M},
    };
    for (const Cas& c : cas) {
        Dossier_temporaire dossier;
        const std::string ancien = "3\n0 1 4\n-1\nancien contenu\n";
        dossier.Ecrit("g.txt", ancien);
        fs::create_directory(fs::u8path(dossier.Chemin() + "/dossier"));
        const std::string avant = Noms(dossier.Chemin());
        Programme p;
        p.complet = true;
        p.graphe_charge = true;
        p.m.matrice[0][6] = 12;
        Fait_echouer(c.etape);
        const Dialogue d = Joue(p, "s\n" + dossier.Chemin() + "/" + c.nom_tape + "\n" + c.reponse);
        Fait_echouer(Etape_d_ecriture::aucune);
        EXPECT_EQ(d.sortie, M + F + c.sortie) << c.nom;
        EXPECT_EQ(d.statut, c.statut) << c.nom;
        EXPECT_EQ(Contenu_du_fichier(dossier.Chemin() + "/g.txt"), ancien) << c.nom;
        EXPECT_EQ(Noms(dossier.Chemin()), avant) << c.nom << " : un fichier de trop ou de moins";
    }
}

// Chaque reponse est lue jusqu'a sa fin de ligne, quelle que soit sa longueur : rien
// n'en reste pour la question ou le menu qui suivent. Un nom a octet nul est refuse avant
// toute question ; un nom en .dot.txt recoit le texte.
TEST(Complet, ReponsesLuesEntieres) {
    const std::string pas = PAS_SAUVEGARDE;
    const std::string ancien = "3\n0 1 4\n-1\nancien\n";
    const std::string texte = TEXTE_DU_GRAPHE_DE_DEPART;
    struct Cas {
        const char* nom;
        std::string entree;  // apres "s\n"
        std::string sortie;  // entre la question du nom et le menu
        std::string fichier, contenu;
    };
    const Cas cas[] = {
        {"nom de 254 octets d'un fichier existant", NOM_254 + "\no\n", R + Sauvegarde_dite(NOM_254), NOM_254, texte},
        {"reponse de plus de 254 octets : son premier octet compte", "g.txt\nn" + std::string(253, 'x') + "a\n",
         R + pas + "le fichier existe deja.\n", "g.txt", ancien},
        {"reponse O de plus de 254 octets", "g.txt\nO" + std::string(253, 'x') + "a" + std::string(1000, 'x') + "\n",
         R + Sauvegarde_dite("g.txt"), "g.txt", texte},
        {"nom a octet nul", std::string("g.txt\0x\n", 8), pas + "le nom contient un octet nul.\n", "g.txt", ancien},
        {"g.dot.txt recoit le texte", "g.dot.txt\n", Sauvegarde_dite("g.dot.txt"), "g.dot.txt", texte},
    };
    const fs::path avant = fs::current_path();
    for (const Cas& c : cas) {
        Dossier_temporaire dossier;
        dossier.Ecrit("g.txt", ancien);
        dossier.Ecrit(NOM_254, ancien);
        fs::current_path(fs::u8path(dossier.Chemin()));
        Programme p;
        p.complet = true;
        p.graphe_charge = true;
        const Dialogue d = Joue(p, "s\n" + c.entree);
        fs::current_path(avant);
        EXPECT_EQ(d.sortie, M + F + c.sortie + M) << c.nom;
        EXPECT_EQ(Contenu_du_fichier(dossier.Chemin() + "/" + c.fichier), c.contenu) << c.nom;
        const std::size_t noms = 2 + (c.fichier == "g.dot.txt");
        EXPECT_EQ(std::distance(fs::directory_iterator(fs::u8path(dossier.Chemin())), fs::directory_iterator()),
                  static_cast<std::ptrdiff_t>(noms))
            << c.nom << " : un temporaire reste";
    }
}

// Entre la question et le renommage, un autre programme cree le nom, ou remplace le
// fichier confirme : ce fichier-la reste, et la raison le dit.
TEST(Complet, FichierChangeApresLaQuestion) {
    Dossier_temporaire dossier;
    const std::string nom = dossier.Chemin() + "/g.txt";
    const Destination absent = Destination_du_nom(nom);
    ASSERT_EQ(absent.etat, Destination::absent);
    dossier.Ecrit("g.txt", "apparu");
    EXPECT_EQ(Raison_de_l_echec(Ecrit_en_entier(absent, "graphe")), "un fichier de ce nom est apparu pendant la sauvegarde ; il est garde.");
    EXPECT_EQ(Contenu_du_fichier(nom), "apparu");

    const Destination confirme = Destination_du_nom(nom);
    ASSERT_EQ(confirme.etat, Destination::fichier);
    fs::rename(fs::u8path(dossier.Ecrit("autre.txt", "remplacant")), fs::u8path(nom));
    EXPECT_EQ(Raison_de_l_echec(Ecrit_en_entier(confirme, "graphe")), "le fichier a change depuis la question ; il est garde.");
    EXPECT_EQ(Contenu_du_fichier(nom), "remplacant");
    EXPECT_EQ(Noms(dossier.Chemin()), "g.txt ") << "un temporaire reste";

    // Retire depuis la question : rien n'est cree a sa place, et ce n'est pas une faute
    // de lecture de ses attributs.
    const Destination retire = Destination_du_nom(nom);
    ASSERT_EQ(retire.etat, Destination::fichier);
    fs::remove(fs::u8path(nom));
    EXPECT_EQ(Raison_de_l_echec(Ecrit_en_entier(retire, "graphe")), "le fichier a disparu depuis la question ; rien n'a ete ecrit.");
    EXPECT_EQ(Noms(dossier.Chemin()), "") << "un fichier cree ou un temporaire reste";
    dossier.Ecrit("g.txt", "remplacant");

    // Le meme fichier, reecrit en place depuis la question : c'est bien lui qu'on remplace.
    const Destination meme = Destination_du_nom(nom);
    dossier.Ecrit("g.txt", "modifie");
    EXPECT_EQ(Raison_de_l_echec(Ecrit_en_entier(meme, "graphe")), "");
    EXPECT_EQ(Contenu_du_fichier(nom), "graphe");
}

TEST(Complet, SauvegardeRemplaceEtDot) {
    Dossier_temporaire dossier;
    const std::string nom = dossier.Ecrit("g.txt", "ancien");
    Programme p;
    p.complet = true;
    const std::string petit = dossier.Ecrit("petit.txt", "2\n1 1 -1\n0 1 -5\n-1\n");
    EXPECT_EQ(Joue(p, "c\n" + petit + "\ns\n" + nom + "\no\n").sortie,
              M + F + Charge_dit(petit, "2 sommets, 1 arc") + M + F + R + Sauvegarde_dite(nom) + M);
    EXPECT_EQ(Contenu_du_fichier(nom), "2\n0 1 -5\n1 1 -1\n-1\n") << "la boucle effacee se relit effacee";
    EXPECT_EQ(Noms(dossier.Chemin()), "g.txt petit.txt ");

    // Le DOT : les chemins du dernier L en couleur, ses distances sur les sommets, tant que
    // le graphe ne change pas.
    const std::string graphe = dossier.Ecrit("trois.txt", "3\n0 1 4\n1 2 7\n0 2 20\n-1\n");
    const std::string dot = dossier.Chemin() + "/g.dot";
    EXPECT_EQ(Joue(p, "c\n" + graphe + "\nl\n0\n\ns\n" + dot + "\n").sortie,
              M + F + Charge_dit(graphe, "3 sommets, 3 arcs") + M + S + "Sommet=0\n\n" + QUESTION_ARRIVEE + ARRIVEE_TOUS +
                  "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 4 (0 -> 1)\nDistance de 0 a 2 : 11 (0 -> 1 -> 2)\n" +
                  M + F + Sauvegarde_dite(dot, true) + M);
    EXPECT_EQ(Contenu_du_fichier(dot),
              "digraph graphe {\n  0 [label=\"0\\nd=0\", style=\"filled,bold\", fillcolor=lightblue];\n"
              "  1 [label=\"1\\nd=4\"];\n  2 [label=\"2\\nd=11\"];\n"
              "  0 -> 1 [label=\"4\", len=4, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  0 -> 2 [label=\"20\", len=20];\n"
              "  1 -> 2 [label=\"7\", len=7, color=blue, fontcolor=blue, penwidth=2.5];\n}\n");
    // Un chargement refuse ne change pas le graphe : les chemins restent en couleur.
    const std::string faux = dossier.Ecrit("faux.txt", "3\n0 1\n");
    EXPECT_EQ(Joue(p, "c\n" + faux + "\ns\n" + dot + "\no\n").statut, 0);
    EXPECT_NE(Contenu_du_fichier(dot).find("color=blue"), std::string::npos) << "apres un chargement refuse";
    EXPECT_EQ(Joue(p, "c\n" + graphe + "\ns\n" + dot + "\no\n").statut, 0);
    EXPECT_EQ(Contenu_du_fichier(dot),
              "digraph graphe {\n  0;\n  1;\n  2;\n  0 -> 1 [label=\"4\", len=4];\n  0 -> 2 [label=\"20\", len=20];\n"
              "  1 -> 2 [label=\"7\", len=7];\n}\n")
        << "apres un chargement, plus de chemins en couleur";
}

// Un chargement qui echoue laisse le graphe, et avec lui le dernier L : E montre les
// memes etapes et le DOT les memes chemins qu'avant lui.
TEST(Complet, ChargementRateGardeLesChemins) {
    Dossier_temporaire dossier;
    const std::string trois = dossier.Ecrit("trois.txt", "3\n0 1 4\n1 2 7\n-1\n");
    const std::string faux = dossier.Ecrit("faux.txt", "3\n0 1 4\n1 9 7\n-1\n");
    const std::string avant = dossier.Chemin() + "/avant.dot", apres = dossier.Chemin() + "/apres.dot";
    Programme p;
    p.complet = true;
    const std::string sortie = Joue(p, "c\n" + trois + "\nl\n0\n\ne\ns\n" + avant + "\nc\n" + faux + "\ne\ns\n" + apres + "\n").sortie;
    const std::size_t e1 = sortie.find("Etapes de Dijkstra"), e2 = sortie.find("Etapes de Dijkstra", e1 + 1);
    ASSERT_NE(e2, std::string::npos) << "E apres le chargement rate :\n" << sortie;
    EXPECT_EQ(sortie.substr(e1, sortie.find(M, e1) - e1), sortie.substr(e2, sortie.find(M, e2) - e2));
    EXPECT_NE(Contenu_du_fichier(avant).find("color=blue"), std::string::npos);
    EXPECT_EQ(Contenu_du_fichier(apres), Contenu_du_fichier(avant));
}

// Les grilles de A et de D a leur limite : 80 colonnes tout juste (13 sommets, une case
// de 5 chiffres) en grille, 81 (10 sommets, 7 chiffres) en lignes, chaque ligne de la
// grille a 80 colonnes au plus (celle des predecesseurs de D aussi).
TEST(Complet, GrillesAQuatreVingtColonnes) {
    Dossier_temporaire dossier;
    const std::string a_80 = dossier.Ecrit("a80.txt", "13\n0 1 10000\n1 2 10000\n-1\n");
    const std::string a_81 = dossier.Ecrit("a81.txt", "10\n0 1 1000000\n-1\n");
    for (const auto& [nom, en_grille] : {std::pair{a_80, true}, std::pair{a_81, false}}) {
        Programme p;
        p.complet = true;
        const std::string sortie = Joue(p, "c\n" + nom + "\na\nd\n").sortie;
        EXPECT_EQ(sortie.find("\n0 -> 1 : ") == std::string::npos, en_grille) << nom << " : A\n" << sortie;
        EXPECT_EQ(sortie.find("\nDe 0 a 1 : ") == std::string::npos, en_grille) << nom << " : D\n" << sortie;
        if (!en_grille) continue;
        // Les lignes de chaque grille : apres la ligne de son titre, jusqu'a la ligne vide
        // ou au titre suivant.
        for (const auto& [titre, largeur] : {std::pair{"\nNombre de sommets : ", 80u}, std::pair{"\nDistances entre toutes les paires (", 80u},
                                             std::pair{"\nPredecesseurs (", 2u + 13u * 3u}}) {
            std::istringstream lignes(sortie.substr(sortie.find(titre) + 1));
            std::string ligne;
            std::getline(lignes, ligne);
            std::size_t la_plus_longue = 0;
            while (std::getline(lignes, ligne) && !ligne.empty() && ligne.rfind("Predecesseurs", 0) != 0)
                la_plus_longue = std::max(la_plus_longue, ligne.size());
            EXPECT_EQ(la_plus_longue, largeur) << nom << " : " << titre;
        }
    }
}

// Les colonnes de l'ecran que le dialogue lit a chaque tableau, changees entre deux.
int colonnes_d_essai = COLONNES_PAR_DEFAUT;
int Ecran_d_essai() { return colonnes_d_essai; }

// Chaque tableau a la largeur de l'ecran, lue a chaque fois : a la largeur de sa plus
// longue ligne, il est montre ; une colonne de moins, il devient des lignes.
TEST(Complet, TableauxALaLargeurDeLEcran) {
    Dossier_temporaire dossier;
    std::string douze = "12\n";
    for (int i = 0; i < 12; ++i) douze += std::to_string(i) + " " + std::to_string((i + 1) % 12) + (i < 9 ? " 1\n" : " 0\n");
    douze += "0 6 95\n-1\n";  // des distances d'un chiffre : la grille de E tient en 90 colonnes
    const std::string chemin_douze = dossier.Ecrit("douze.txt", douze);
    const std::string six = dossier.Ecrit("six.txt", "6\n0 1 -2\n1 2 30\n2 3 4\n3 4 5\n4 5 6\n5 0 700\n-1\n");
    struct Cas {
        const char* nom;
        std::string fichier, touches;  // les touches apres le chargement, puis celles du tableau
        const char* titre;             // la ligne qui precede le tableau
        const char* en_lignes;         // ce qui ne se lit qu'en lignes
        std::size_t largeur;           // sa plus longue ligne
    };
    const Cas cas[] = {
        {"A", chemin_douze, "a\n", "Nombre de sommets : ", "\n0 -> 1 : ", 2 + 12 * 3},
        {"D", chemin_douze, "d\n", "Distances entre toutes les paires (", "\nDe 0 a 1 : ", 2 + 12 * 3},
        {"E apres L", chemin_douze, "l\n0\n\ne\n", "Etapes de Dijkstra", "\nEtape 1 : ", 5 + 12 * 7},
        {"E apres D", six, "d\ne\n", "Au depart, les arcs :", "les distances abaissees", 5 + 6 * 5},
    };
    for (const Cas& c : cas) {
        const auto joue = [&](int ecran) {
            Programme p;
            p.complet = true;
            p.largeur_de_l_ecran = Ecran_d_essai;
            colonnes_d_essai = COLONNES_PAR_DEFAUT;
            Joue(p, "c\n" + c.fichier + "\n");
            colonnes_d_essai = ecran;
            return Joue(p, c.touches).sortie;
        };
        const std::string large = joue(200);
        ASSERT_EQ(large.find(c.en_lignes), std::string::npos) << c.nom << "\n" << large;
        // Le tableau : apres la ligne de son titre, jusqu'a la ligne vide ou au tableau des
        // predecesseurs.
        std::istringstream lignes(large.substr(large.find(c.titre)));
        std::string ligne;
        std::getline(lignes, ligne);
        std::size_t la_plus_longue = 0;
        while (std::getline(lignes, ligne) && !ligne.empty() && ligne.rfind("Predecesseurs", 0) != 0 &&
               ligne.rfind("P(", 0) != 0)
            la_plus_longue = std::max(la_plus_longue, ligne.size());
        EXPECT_EQ(la_plus_longue, c.largeur) << c.nom << "\n" << large;
        EXPECT_EQ(joue(static_cast<int>(c.largeur)), large) << c.nom;
        const std::string etroit = joue(static_cast<int>(c.largeur) - 1);
        EXPECT_NE(etroit.find(c.en_lignes), std::string::npos) << c.nom << "\n" << etroit;
    }
}

// L vers une arrivee : les autres plus courts chemins de meme distance apres celui que
// la regle des egalites choisit, plus d'arcs compris, dans l'ordre des sommets ; au-dela
// de dix, combien de plus ; un compte arrete, dit comme un minimum.
TEST(Complet, CheminsDeMemeDistance) {
    Dossier_temporaire dossier;
    const std::string nommes = dossier.Ecrit("egalites.txt", "6\nS A 1\nS B 1\nA T 1\nB T 1\nS C 2\nC T 0\nT U 3\nA U 4\nT S 5\nU S 2\n-1\n");
    std::string quatorze = "14\n";  // de 0 a 13 par l'un des sommets 1 a 12 (a 11 : 10 autres chemins)
    for (int v = 1; v <= 12; ++v) quatorze += "0 " + std::to_string(v) + " 1\n" + std::to_string(v) + " 13 1\n";
    const std::string dix_autres = dossier.Ecrit("dix.txt", quatorze.substr(0, quatorze.rfind("0 12 1\n")) + "-1\n");
    const std::string onze_autres = dossier.Ecrit("onze.txt", quatorze + "-1\n");
    std::string nuls = "15\n";  // tous les arcs de poids nul, dans les deux sens
    for (int i = 0; i < 15; ++i)
        for (int j = i + 1; j < 15; ++j) nuls += std::to_string(i) + " " + std::to_string(j) + " 0\n";
    const std::string circuits_nuls = dossier.Ecrit("nuls.txt", nuls + "-1\n");
    std::string chemins_de_dix;
    for (int v = 2; v <= 11; ++v) chemins_de_dix += "  0 -> " + std::to_string(v) + " -> 13\n";
    const struct {
        const char* nom;
        std::string fichier, depart, arrivee;
        std::string attendu;  // de la ligne de la distance au menu
    } cas[] = {
        {"deux autres", nommes, "S", "T",
         "Distance de S a T : 2 (S -> A -> T)\n2 autres plus courts chemins, de meme distance :\n  S -> B -> T\n"
         "  S -> C -> T\n"},
        {"plus d'arcs", nommes, "S", "U",
         "Distance de S a U : 5 (S -> A -> U)\n3 autres plus courts chemins, de meme distance :\n"
         "  S -> A -> T -> U\n  S -> B -> T -> U\n  S -> C -> T -> U\n"},
        {"un autre", nommes, "A", "U",
         "Distance de A a U : 4 (A -> U)\nUn autre plus court chemin, de meme distance :\n  A -> T -> U\n"},
        {"vers le premier sommet", nommes, "T", "S",
         "Distance de T a S : 5 (T -> S)\nUn autre plus court chemin, de meme distance :\n  T -> U -> S\n"},
        {"aucun autre", nommes, "S", "A", "Distance de S a A : 1 (S -> A)\n"},
        {"vers le depart", nommes, "S", "S", "Distance de S a S : 0 (S)\n"},
        {"dix autres", dix_autres, "0", "13",
         "Distance de 0 a 13 : 2 (0 -> 1 -> 13)\n10 autres plus courts chemins, de meme distance :\n" + chemins_de_dix},
        {"onze autres", onze_autres, "0", "13",
         "Distance de 0 a 13 : 2 (0 -> 1 -> 13)\n11 autres plus courts chemins, de meme distance :\n" + chemins_de_dix +
             "  ... et 1 de plus.\n"},
    };
    for (const auto& c : cas) {
        Programme p;
        p.complet = true;
        const std::string sortie = Joue(p, "c\n" + c.fichier + "\nl\n" + c.depart + "\n" + c.arrivee + "\n").sortie;
        const std::size_t debut = sortie.find("Distance de ");
        ASSERT_NE(debut, std::string::npos) << c.nom << "\n" << sortie;
        EXPECT_EQ(sortie.substr(debut, sortie.find("\n \t \t", debut) - debut), c.attendu) << c.nom;
    }
    // 15 sommets relies dans les deux sens par des arcs de poids nul : des milliards de
    // chemins, comptes jusqu'a la borne, puis dits comme un minimum.
    Programme p;
    p.complet = true;
    p.non_oriente = true;
    const std::string sortie = Joue(p, "c\n" + circuits_nuls + "\nl\n0\n14\n").sortie;
    const std::string titre = "\nDistance de 0 a 14 : 0 (0 -> 14)\nAu moins ";
    const std::size_t debut = sortie.find(titre);
    ASSERT_NE(debut, std::string::npos) << sortie;
    std::istringstream lignes(sortie.substr(debut + titre.size()));
    std::uint64_t au_moins, de_plus;
    std::string reste, ligne;
    lignes >> au_moins >> std::ws;
    std::getline(lignes, reste);
    EXPECT_EQ(reste, "autres plus courts chemins, de meme distance (le compte s'arrete apres 10000000 arcs parcourus) :");
    EXPECT_GT(au_moins, 1000000u);
    for (int k = 0; k < 10; ++k) {
        std::getline(lignes, ligne);
        EXPECT_EQ(ligne.rfind("  0 -> 1 -> 2 -> ", 0), 0u) << ligne;
    }
    lignes >> reste >> reste >> reste >> reste >> de_plus;
    EXPECT_EQ(reste, "moins");
    EXPECT_EQ(de_plus, au_moins - 10);
    std::getline(lignes, reste);
    EXPECT_EQ(reste, " de plus.");
}

// La reponse a l'arrivee : une ligne entiere, de toute longueur, lue comme tout entier du
// dialogue (blancs du C autour, un signe, des zeros de tete, les bornes des 32 bits).
TEST(Complet, ReponsesALArrivee) {
    Dossier_temporaire dossier;
    const std::string trois = dossier.Ecrit("trois.txt", "3\n0 1 4\n1 2 7\n-1\n");
    const std::string UN = "Arrivee=1\n\nDistance de 0 a 1 : 4 (0 -> 1)\n", DEUX = "Arrivee=2\n\nDistance de 0 a 2 : 11 (0 -> 1 -> 2)\n";
    const std::string INVALIDE = "Sommet d'arrivee invalide.\n\n";
    const auto hors = [](const std::string& v) {
        return "Arrivee=" + v + "\n\nL'algorithme n'a pas ete lance : le sommet d'arrivee " + v + " n'est pas entre 0 et 2.\n";
    };
    const std::string TOUS = ARRIVEE_TOUS + "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 4 (0 -> 1)\nDistance de 0 a 2 : 11 (0 -> 1 -> 2)\n";
    const std::pair<std::string, std::string> cas[] = {
        {std::string(300, ' ') + "1", UN},
        {std::string(300, '0') + "1", UN},
        {"1" + std::string(300, ' ') + "x", INVALIDE},
        {std::string(300, ' '), TOUS},
        {std::string(1 << 20, '\t') + "2", DEUX},
        {"00000000000002", DEUX},
        {"\v2\f\r", DEUX},
        {"1\r", UN},
        {"-2147483648", hors("-2147483648")},
        {"2147483647", hors("2147483647")},
        {"-2147483649", INVALIDE},
        {"2147483648", INVALIDE},
        {"99999999999999999999", INVALIDE},
        {"-", INVALIDE},
        {" + ", INVALIDE},
        {"1 2", INVALIDE},
        {"+-1", INVALIDE},
    };
    for (const auto& [reponse, dit] : cas) {
        Programme p;
        p.complet = true;
        const std::string rangee = reponse.size() > 40 ? reponse.substr(0, 20) + "... (" + std::to_string(reponse.size()) + " octets)" : reponse;
        EXPECT_EQ(Joue(p, "c\n" + trois + "\nl\n0\n" + reponse + "\n").sortie,
                  M + F + Charge_dit(trois, "3 sommets, 2 arcs") + M + S + "Sommet=0\n\n" + QUESTION_ARRIVEE + dit + M)
            << rangee;
    }
}

// Un triplet de poids -1 laisse la paire sans arc : le chargement le dit sur sa ligne,
// avec le premier dans l'ordre des cases et combien d'autres ; rien pour la diagonale
// (la sauvegarde y ecrit i i -1) ni pour un -1 qu'un triplet suivant remplace.
TEST(Complet, PoidsMoinsUn) {
    const std::string DIT = " ; un poids de -1 veut dire \"aucun arc\" : ";
    struct Cas {
        const char* nom;
        const char* texte;
        std::string dit;
    };
    const Cas cas[] = {
        {"apres un arc", "3\n1 2 4\n0 1 3\n1 2 -1\n-1\n", "3 sommets, 1 arc" + DIT + "le triplet 1 2 -1 retire l'arc de 1 a 2"},
        {"sans arc avant", "3\n0 1 3\n2 0 -1\n-1\n", "3 sommets, 1 arc" + DIT + "le triplet 2 0 -1 retire l'arc de 2 a 0"},
        {"plusieurs", "4\n3 2 -1\n0 1 -1\n2 3 -1\n1 0 4\n-1\n",
         "4 sommets, 1 arc" + DIT + "le triplet 0 1 -1 retire l'arc de 0 a 1 (et 2 autres triplets de poids -1)"},
        {"deux", "2\n0 1 -1\n1 0 -1\n-1\n", "2 sommets, aucun arc" + DIT + "le triplet 0 1 -1 retire l'arc de 0 a 1 (et 1 autre triplet de poids -1)"},
        {"la diagonale", "2\n1 1 -1\n0 1 2\n-1\n", "2 sommets, 1 arc"},
        {"-1 puis un poids", "2\n0 1 -1\n0 1 2\n-1\n", "2 sommets, 1 arc"},
        {"-1 au dernier sommet", "100\n99 98 -1\n-1\n", "100 sommets, aucun arc" + DIT + "le triplet 99 98 -1 retire l'arc de 99 a 98"},
    };
    Dossier_temporaire dossier;
    for (const Cas& c : cas) {
        const std::string nom = dossier.Ecrit("moins_un.txt", c.texte);
        Programme p;
        p.complet = true;
        EXPECT_EQ(Joue(p, "c\n" + nom + "\n").sortie, M + F + Charge_dit(nom, c.dit) + M) << c.nom;
    }
    // Sans option, le dialogue d'origine ne dit rien d'un chargement.
    Programme p;
    EXPECT_EQ(Joue(p, "c\n" + dossier.Ecrit("moins_un.txt", "2\n0 1 -1\n-1\n") + "\n").sortie, ECRAN_MENU + QUESTION_FICHIER + ECRAN_MENU);
}

// --non-oriente : chaque triplet est une arete. A le dit et montre la grille symetrique ;
// L suit les aretes dans les deux sens ; le fichier sauvegarde se relit au meme graphe
// dans les deux modes ; deux poids pour une arete refusent le fichier, le graphe d'avant
// garde ; une arete donnee deux fois au meme poids est une arete.
TEST(Complet, NonOriente) {
    const std::string MOINS_UN = "un poids de -1 veut dire \"aucun arc\" : ";
    Dossier_temporaire dossier;
    const std::string exo = dossier.Ecrit("exo.txt", "4\n0 1 3\n2 1 4\n2 3 -1\n3 0 10\n1 0 3\n-1\n");
    const std::string conflit = dossier.Ecrit("conflit.txt", "3\n0 1 3\n1 0 5\n-1\n");
    const std::string sauve = dossier.Chemin() + "/sauve.txt";
    Programme p;
    p.complet = true;
    p.non_oriente = true;
    EXPECT_EQ(Joue(p, "c\n" + exo + "\na\nl\n3\n\ns\n" + sauve + "\nc\n" + conflit + "\na\n").sortie,
              M + F + Charge_dit(exo, "4 sommets, 3 aretes (non oriente) ; " + MOINS_UN + "le triplet 2 3 -1 retire l'arete entre 2 et 3") + M +
                  "Graphe de \"" + exo + "\", non oriente : chaque arete vaut dans les deux sens.\nNombre de sommets : 4\n"
                  "   0  1  2  3\n0  .  3  . 10\n1  3  .  4  .\n2  .  4  .  .\n3 10  .  .  .\n" +
                  M + S + "Sommet=3\n\n" + QUESTION_ARRIVEE + ARRIVEE_TOUS +
                  "Distance de 3 a 0 : 10 (3 -> 0)\nDistance de 3 a 1 : 13 (3 -> 0 -> 1)\n"
                  "Distance de 3 a 2 : 17 (3 -> 0 -> 1 -> 2)\nDistance de 3 a 3 : 0 (3)\n" +
                  M + F + Sauvegarde_dite(sauve) + M + F + PAS_CHARGE + "\"" + conflit +
                  "\", l'arete entre 0 et 1 a deux poids, 3 et 5 (en non oriente, un triplet vaut dans les deux sens).\n" +
                  M + "Graphe de \"" + exo + "\", non oriente : chaque arete vaut dans les deux sens.\nNombre de sommets : 4\n"
                  "   0  1  2  3\n0  .  3  . 10\n1  3  .  4  .\n2  .  4  .  .\n3 10  .  .  .\n" + M);
    const Matrice non_oriente = p.m;
    for (const bool mode : {false, true}) {
        Programme relu;
        relu.complet = true;
        relu.non_oriente = mode;
        const Dialogue d = Joue(relu, "c\n" + sauve + "\n");
        EXPECT_EQ(d.sortie, M + F + Charge_dit(sauve, mode ? "4 sommets, 3 aretes (non oriente)" : "4 sommets, 6 arcs") + M);
        EXPECT_EQ(Difference(non_oriente, relu.m), "") << (mode ? "non oriente" : "oriente");
    }

    // Un poids de -1 est "aucune arete" : dans le meme sens, il retire l'arete ; dans
    // l'autre, c'est un second poids pour elle, refuse comme tout autre.
    struct Cas {
        const char* nom;
        const char* texte;
        std::string dit;  // apres le nom cite
    };
    const Cas cas[] = {
        {"-1 dans le meme sens", "3\n0 1 5\n0 1 -1\n1 2 4\n-1\n",
         " : 3 sommets, 1 arete (non oriente) ; " + MOINS_UN + "le triplet 0 1 -1 retire l'arete entre 0 et 1.\n"},
        {"-1 dans l'autre sens, apres", "3\n0 1 5\n1 0 -1\n-1\n",
         ", l'arete entre 0 et 1 a deux poids, 5 et -1 (en non oriente, un triplet vaut dans les deux sens).\n"},
        {"-1 dans l'autre sens, avant", "3\n2 1 -1\n1 2 5\n-1\n",
         ", l'arete entre 1 et 2 a deux poids, 5 et -1 (en non oriente, un triplet vaut dans les deux sens).\n"},
        {"-1 du plus petit sommet vers le plus grand", "3\n1 0 5\n0 1 -1\n-1\n",
         ", l'arete entre 0 et 1 a deux poids, -1 et 5 (en non oriente, un triplet vaut dans les deux sens).\n"},
        {"-1 dans les deux sens", "3\n0 1 -1\n1 0 -1\n0 2 1\n2 1 -1\n-1\n",
         " : 3 sommets, 1 arete (non oriente) ; " + MOINS_UN + "le triplet 0 1 -1 retire l'arete entre 0 et 1 (et 1 autre triplet de poids -1).\n"},
        {"-1 puis un poids", "3\n0 1 -1\n0 1 5\n-1\n", " : 3 sommets, 1 arete (non oriente).\n"},
    };
    for (const Cas& c : cas) {
        const std::string nom = dossier.Ecrit("moins_un.txt", c.texte);
        Programme q;
        q.complet = true;
        q.non_oriente = true;
        const bool charge = c.dit[1] == ':';
        EXPECT_EQ(Joue(q, "c\n" + nom + "\n").sortie,
                  M + F + (charge ? "Graphe charge de \"" : PAS_CHARGE + "\"") + nom + "\"" + c.dit + M) << c.nom;
    }
}

// Le depart du dessin reste marque (plein) quoi qu'il arrive : sur une boucle negative ou
// atteint par un circuit negatif (rouge, -inf) ; une arrivee qui est le depart n'a aucun
// arc bleu ; une distance negative s'ecrit avec son signe.
TEST(Complet, DessinDuDepart) {
    const std::string DEPART = ", style=\"filled,bold\", fillcolor=lightblue];\n";
    const std::string BLEU = ", color=blue, fontcolor=blue, penwidth=2.5];\n";
    struct Cas {
        const char* nom;
        const char* graphe;
        const char* lancement;  // depart puis arrivee
        std::string dot;
    };
    const Cas cas[] = {
        {"depart sur une boucle negative", "3\n0 0 -2\n0 1 4\n1 2 -3\n-1\n", "0\n\n",
         "digraph graphe {\n  0 [label=\"0\\nd=-inf\", color=red, fontcolor=red" + DEPART +
             "  1 [label=\"1\\nd=-inf\", color=red, fontcolor=red];\n  2 [label=\"2\\nd=-inf\", color=red, fontcolor=red];\n"
             "  0 -> 0 [label=\"-2\"];\n  0 -> 1 [label=\"4\", len=4];\n  1 -> 2 [label=\"-3\"];\n}\n"},
        {"depart atteint par un circuit negatif", "2\n0 1 -5\n1 0 1\n-1\n", "1\n\n",
         "digraph graphe {\n  0 [label=\"0\\nd=-inf\", color=red, fontcolor=red];\n  1 [label=\"1\\nd=-inf\", color=red, fontcolor=red" +
             DEPART + "  0 -> 1 [label=\"-5\", decorate=true];\n  1 -> 0 [label=\"1\", len=1, decorate=true];\n}\n"},
        {"arrivee au depart", "2\n0 1 3\n-1\n", "0\n0\n",
         "digraph graphe {\n  0 [label=\"0\\nd=0\"" + DEPART + "  1 [label=\"1\\nd=3\"];\n  0 -> 1 [label=\"3\", len=3];\n}\n"},
        {"distance negative", "3\n1 2 -3\n0 2 9\n-1\n", "1\n2\n",
         "digraph graphe {\n  0 [label=\"0\\nd=-\", color=grey60, fontcolor=grey60, style=dashed];\n  1 [label=\"1\\nd=0\"" + DEPART +
             "  2 [label=\"2\\nd=-3\"];\n  0 -> 2 [label=\"9\", len=9];\n  1 -> 2 [label=\"-3\"" + BLEU + "}\n"},
    };
    for (const Cas& c : cas) {
        Dossier_temporaire dossier;
        const std::string graphe = dossier.Ecrit("g.txt", c.graphe);
        const std::string dot = dossier.Chemin() + "/g.dot";
        Programme p;
        p.complet = true;
        Joue(p, "c\n" + graphe + "\nl\n" + c.lancement + "s\n" + dot + "\n");
        EXPECT_EQ(Contenu_du_fichier(dot), c.dot) << c.nom;
    }
}

// Le dessin apres un L vers une arrivee : son seul chemin en bleu, chaque distance
// gardee ; un arc de poids 0 a sa longueur, un sommet a distance 0 n'est pas inatteint ;
// deux arcs opposes de poids differents ont leurs etiquettes reliees ; de meme poids, une
// arete sans fleche et l'arc retour invisible, que dijkstra lit encore.
TEST(Complet, DessinDUnCheminVersUneArrivee) {
    Dossier_temporaire dossier;
    const std::string graphe = dossier.Ecrit("cinq.txt", "5\n0 1 0\n1 2 3\n2 1 5\n2 3 4\n3 2 4\n3 4 1\n-1\n");
    const std::string dot = dossier.Chemin() + "/g.dot";
    Programme p;
    p.complet = true;
    EXPECT_EQ(Joue(p, "c\n" + graphe + "\nl\n0\n3\ns\n" + dot + "\n").sortie,
              M + F + Charge_dit(graphe, "5 sommets, 6 arcs") + M + S + "Sommet=0\n\n" + QUESTION_ARRIVEE + "Arrivee=3\n\n" +
                  "Distance de 0 a 3 : 7 (0 -> 1 -> 2 -> 3)\n" + M + F + Sauvegarde_dite(dot, true) + M);
    const std::string bleu = ", color=blue, fontcolor=blue, penwidth=2.5";
    EXPECT_EQ(Contenu_du_fichier(dot),
              "digraph graphe {\n"
              "  0 [label=\"0\\nd=0\", style=\"filled,bold\", fillcolor=lightblue];\n"
              "  1 [label=\"1\\nd=0\"];\n  2 [label=\"2\\nd=3\"];\n  3 [label=\"3\\nd=7\"];\n  4 [label=\"4\\nd=8\"];\n"
              "  0 -> 1 [label=\"0\", len=0" + bleu + "];\n"
              "  1 -> 2 [label=\"3\", len=3, decorate=true" + bleu + "];\n"
              "  2 -> 1 [label=\"5\", len=5, decorate=true];\n"
              "  2 -> 3 [label=\"4\", len=4, dir=none" + bleu + "];\n"
              "  3 -> 2 [len=4, style=invis];\n"
              "  3 -> 4 [label=\"1\", len=1];\n}\n");
    // L vers tous : 3 -> 4 en bleu aussi ; l'arete 2 - 3 bleue quand le chemin passe par
    // son arc retour.
    EXPECT_EQ(Joue(p, "l\n3\n\ns\n" + dot + "\no\n").statut, 0);
    const std::string texte = Contenu_du_fichier(dot);
    EXPECT_NE(texte.find("  2 -> 3 [label=\"4\", len=4, dir=none" + bleu + "];\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("  3 -> 4 [label=\"1\", len=1" + bleu + "];\n"), std::string::npos) << texte;
    EXPECT_NE(texte.find("  0 [label=\"0\\nd=-\", color=grey60, fontcolor=grey60, style=dashed];\n"), std::string::npos) << texte;
}

// Le format suit le nom tel que le systeme l'enregistre : sous Windows, sans egard a la
// casse ni aux points et espaces finaux, qu'il retire ; ailleurs, sans egard a la casse
// seulement (G.DOT est un DOT, "h.dot." n'en est pas un).
TEST(Complet, FormatSelonLeNomEnregistre) {
    struct Cas {
        const char* nom;
        bool dot_sous_windows, dot_ailleurs;
    };
    const Cas cas[] = {
        {"g.dot", true, true},     {"G.DOT", true, true},     {"x.Dot", true, true},
        {"h.dot.", true, false},   {"i.dot ", true, false},   {"j.dot. .", true, false},
        {"k.dot.txt", false, false}, {"dot", false, false},   {".dot", true, true},
    };
    for (const Cas& c : cas) {
        Dossier_temporaire dossier;
        const std::string graphe = dossier.Ecrit("deux.txt", "2\n0 1 9\n-1\n");
        const std::string nom = dossier.Chemin() + "/" + c.nom;
        const bool dot = Windows() ? c.dot_sous_windows : c.dot_ailleurs;
        Programme p;
        p.complet = true;
        const Dialogue d = Joue(p, "c\n" + graphe + "\ns\n" + nom + "\n");
        EXPECT_EQ(d.sortie, M + F + Charge_dit(graphe, "2 sommets, 1 arc") + M + F + Sauvegarde_dite(nom, dot) + M) << c.nom;
        EXPECT_EQ(Contenu_du_fichier(nom).rfind("digraph", 0) == 0, dot) << c.nom;
    }
}

// Un lien symbolique : sa cible recoit le graphe, le lien reste un lien (sous wine, un
// lien de l'hote que Windows ne voit pas comme tel : il est suivi quand meme).
TEST(Complet, SauvegardeParUnLien) {
    Dossier_temporaire dossier;
    const std::string cible = dossier.Ecrit("cible.txt", "ancien");
    const std::string lien = dossier.Chemin() + "/lien.txt";
    if (!Cree_un_lien_symbolique("cible.txt", lien)) GTEST_SKIP() << "liens symboliques refuses a ce compte";
    Programme p;
    p.complet = true;
    const std::string graphe = dossier.Ecrit("deux.txt", "2\n0 1 9\n-1\n");
    const Dialogue d = Joue(p, "c\n" + graphe + "\ns\n" + lien + "\no\n");
    const std::string debut = M + F + Charge_dit(graphe, "2 sommets, 1 arc") + M + F + R + "Graphe sauvegarde dans \"" + lien +
                              "\" (au bout de ses liens : \"";
    EXPECT_EQ(d.sortie.substr(0, debut.size()), debut);
    EXPECT_EQ(Contenu_du_fichier(cible), "2\n0 1 9\n-1\n");
    // Encore un lien : ce qu'on ecrit dans la cible se lit par lui.
    dossier.Ecrit("cible.txt", "apres");
    EXPECT_EQ(Contenu_du_fichier(lien), "apres") << "le lien est devenu un fichier";
    EXPECT_EQ(Noms(dossier.Chemin()), "cible.txt deux.txt lien.txt ");
    // Retire a part : remove_all de libstdc++ sous wine ne finit pas sur un lien de l'hote.
    fs::remove(fs::u8path(lien));
}

// Sous Windows, un nom que le systeme prendrait pour un peripherique ou refuserait pour
// un caractere est refuse par son nom, avant toute question ; les noms voisins sont des
// fichiers comme les autres.
TEST(Complet, NomsQueWindowsRefuse) {
    if (!Windows()) GTEST_SKIP() << "propre a Windows";
    const std::string peripherique =
        "Le graphe n'a pas ete sauvegarde : le nom est celui d'un peripherique de Windows (CON, NUL, COM1...), pas d'un "
        "fichier.\n";
    const std::string caractere =
        "Le graphe n'a pas ete sauvegarde : le nom contient un caractere que Windows refuse dans un nom de fichier (< > : "
        "\" | ? * ou une commande).\n";
    struct Cas {
        std::string nom;
        std::string sortie;  // "" : sauvegarde
    };
    const Cas cas[] = {
        {"CON", peripherique},      {"con.txt", peripherique},  {"CONOUT$", peripherique}, {"conin$", peripherique},
        {"COM9", peripherique},     {"lpt1.dot", peripherique}, {"NUL. ", peripherique},  {"aux .txt", peripherique},
        {"PRN", peripherique},      {"a<b.txt", caractere},     {"a>b.txt", caractere},   {"a*b.txt", caractere},
        {"a?b.txt", caractere},     {"a|b.txt", caractere},     {"a\"b.txt", caractere},  {"g.txt:flux", caractere},
        {"a\tb.txt", caractere},    {"CONSOLE.txt", ""},        {"con2.txt", ""},          {"COM10.txt", ""},
        {"COM0.txt", ""},           {"LPT0", ""},
        {std::string(127 * 2, 'x'), ""},
        // 254 octets d'UTF-8 : le temporaire, plus long, tient encore dans la limite.
        {[] {
             std::string e;
             for (int i = 0; i < 127; ++i) e += "\xc3\xa9";
             return e;
         }(),
         ""},
    };
    const fs::path ici = fs::current_path();
    for (const Cas& c : cas) {
        Dossier_temporaire dossier;
        // Un nom relatif : le plus long tient dans une reponse.
        fs::current_path(fs::u8path(dossier.Chemin()));
        const std::string& nom = c.nom;
        Programme p;
        p.complet = true;
        p.graphe_charge = true;
        p.m = Matrice_vide(2);
        const Dialogue d = Joue(p, "s\n" + nom + "\n");
        EXPECT_EQ(d.sortie, M + F + (c.sortie.empty() ? Sauvegarde_dite(nom, Format_du_nom(nom) == Format::dot) : c.sortie) + M) << c.nom;
        if (c.sortie.empty()) {
            EXPECT_EQ(Noms(dossier.Chemin()), nom + " ") << c.nom;
        }
        fs::current_path(ici);
    }
    // Le prefixe \\?\ des chemins longs n'est pas un caractere refuse.
    Dossier_temporaire dossier;
    std::string long_chemin = "\\\\?\\" + fs::absolute(fs::u8path(dossier.Chemin())).u8string() + "\\g.txt";
    std::replace(long_chemin.begin(), long_chemin.end(), '/', '\\');
    Programme p;
    p.complet = true;
    p.graphe_charge = true;
    p.m = Matrice_vide(2);
    EXPECT_EQ(Joue(p, "s\n" + long_chemin + "\n").sortie, M + F + Sauvegarde_dite(long_chemin) + M);
    EXPECT_EQ(Noms(dossier.Chemin()), "g.txt ");
}

}  // namespace

// Les sommets tels que le fichier les ecrit : nommes (lettres, villes accentuees, une
// liste en tete) ou numerotes de 1 a n ; chaque question les prend, chaque reponse les
// dit ; un fichier mal nomme est refuse avec sa raison. Les reponses, resolues a la main :
// de A, la plus courte a G passe par C, B, D, E et F (2 + 1 + 5 + 2 + 2 + 1 = 13).
TEST(Complet, SommetsDuFichier) {
    Dossier_temporaire dossier;
    const std::string TD = "7\nA B 4\nA C 2\nB D 5\nC B 1\nC D 8\nC E 10\nD E 2\nD F 6\nE F 2\nE G 9\nF G 1\nB C 3\nG A 7\n-1\n";
    const std::string td = dossier.Ecrit("td.txt", TD);
    const std::string villes = dossier.Ecrit(
        "villes.txt", "4\nParis Orl\xC3\xA9" "ans 130\nOrl\xC3\xA9" "ans Tours 115\nParis Le_Mans 210\nLe_Mans Tours 100\n-1\n");
    const std::string liste = dossier.Ecrit("liste.txt", "5\nA B C D E\nA B 1\n-1\n");
    std::string un_a_sept = TD;
    for (char& c : un_a_sept)
        if (c >= 'A' && c <= 'G') c = static_cast<char>(c - 'A' + '1');
    un_a_sept = dossier.Ecrit("un_a_sept.txt", un_a_sept);
    const std::string copie = dossier.Chemin() + "/copie.txt", copie_de_un = dossier.Chemin() + "/copie_de_un.txt";
    const std::string boucle_de_n = dossier.Ecrit("boucle_de_n.txt", "3\n1 2 4\n3 3 0\n-1\n");
    const std::string copie_de_boucle = dossier.Chemin() + "/copie_de_boucle.txt";
    const std::string un_seul = dossier.Ecrit("un_seul.txt", "1\n1 1 5\n-1\n");
    const std::string evry = dossier.Ecrit("evry.txt", "2\n\xC3\x89vry Paris 30\n-1\n");
    const std::string dessin = dossier.Chemin() + "/dessin.dot";
    const std::string P = PAS_CHARGE, L = "L'algorithme n'a pas ete lance : ";
    const std::string A = QUESTION_ARRIVEE, S = QUESTION_SOMMET, TOUS = ARRIVEE_TOUS;
    const std::string charge_td = Charge_dit(td, "7 sommets (A, B, C, D, E, F, G), 13 arcs");
    const std::string grille_td = "Nombre de sommets : 7\n"
                                  "   A  B  C  D  E  F  G\n"
                                  "A  .  4  2  .  .  .  .\n"
                                  "B  .  .  3  5  .  .  .\n"
                                  "C  .  1  .  8 10  .  .\n"
                                  "D  .  .  .  .  2  6  .\n"
                                  "E  .  .  .  .  .  2  9\n"
                                  "F  .  .  .  .  .  .  1\n"
                                  "G  7  .  .  .  .  .  .\n";
    const std::string a_vers_g = "Distance de A a G : 13 (A -> C -> B -> D -> E -> F -> G)\n";
    const std::string depuis_a = "Distance de A a A : 0 (A)\n"
                                 "Distance de A a B : 3 (A -> C -> B)\n"
                                 "Distance de A a C : 2 (A -> C)\n"
                                 "Distance de A a D : 8 (A -> C -> B -> D)\n"
                                 "Distance de A a E : 10 (A -> C -> B -> D -> E)\n"
                                 "Distance de A a F : 12 (A -> C -> B -> D -> E -> F)\n" + a_vers_g;
    const std::string ORLEANS = "Orl\xC3\xA9" "ans";
    struct Fichier {
        std::string nom, texte;
    };
    struct Cas {
        std::string entree;
        std::string sortie;
        bool non_oriente = false;
    };
    const auto refus = [&](const std::string& texte, const std::string& raison) {
        static int numero = 0;
        const std::string nom = dossier.Ecrit("refuse" + std::to_string(++numero) + ".txt", texte);
        return Cas{"c\n" + nom + "\n", M + F + P + "\"" + nom + "\", " + raison + "\n" + M};
    };
    const Cas cas[] = {
        // L'exercice en lettres : A, L vers tous et vers G, E, D.
        {"c\n" + td + "\na\nl\nA\n\nl\nA\nG\ne\nd\n",
         M + F + charge_td + M + "Graphe de \"" + td + "\", oriente.\n" + grille_td + M + S + "Sommet=A\n\n" + A + TOUS + depuis_a + M + S + "Sommet=A\n\n" + A +
             "Arrivee=G\n\n" + a_vers_g + M +
             "Etapes de Dijkstra depuis A : un sommet fixe par rang ; d(p) : distance d par p ; * : fixe a cette etape ; "
             ". : deja fixe ; - : pas encore atteint.\n"
             "Etape      A      B      C      D      E      F      G\n"
             "    1     0*      -      -      -      -      -      -\n"
             "    2      .   4(A)  2(A)*      -      -      -      -\n"
             "    3      .  3(C)*      .  10(C)  12(C)      -      -\n"
             "    4      .      .      .  8(B)*  12(C)      -      -\n"
             "    5      .      .      .      . 10(D)*  14(D)      -\n"
             "    6      .      .      .      .      . 12(E)*  19(E)\n"
             "    7      .      .      .      .      .      . 13(F)*\n"
             "Arrivee G fixee a l'etape 7 : le calcul s'arrete la (E apres L vers tous les sommets donne chaque etape).\n" + M +
             "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin) :\n"
             "   A  B  C  D  E  F  G\n"
             "A  0  3  2  8 10 12 13\n"
             "B 17  0  3  5  7  9 10\n"
             "C 18  1  0  6  8 10 11\n"
             "D 12 15 14  0  2  4  5\n"
             "E 10 13 12 18  0  2  3\n"
             "F  8 11 10 16 18  0  1\n"
             "G  7 10  9 15 17 19  0\n"
             "Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun) :\n"
             "  A B C D E F G\nA - C A B D E F\nB G - B B D E F\nC G C - B D E F\nD G C A - D E F\n"
             "E G C A B - E F\nF G C A B D - F\nG G C A B D E -\n" + M},
        // Une reponse de plus de 64 octets : ses 64 premiers, puis "...".
        {"c\n" + td + "\nl\n" + std::string(100, 'B') + "\n",
         M + F + charge_td + M + S + "Sommet=" + std::string(64, 'B') + "...\n\n" + L + "le sommet \"" +
             std::string(64, 'B') + "...\" n'est pas un sommet du graphe (A, B, C, D, E, F, G).\n" + M},
        // Un premier nom accentue.
        {"c\n" + evry + "\nl\n\xC3\x89vry\n\n",
         M + F + Charge_dit(evry, "2 sommets (\xC3\x89vry, Paris), 1 arc") + M + S + "Sommet=\xC3\x89vry\n\n" + A + TOUS +
             "Distance de \xC3\x89vry a \xC3\x89vry : 0 (\xC3\x89vry)\nDistance de \xC3\x89vry a Paris : 30 (\xC3\x89vry -> Paris)\n" + M},
        // E apres L vers C s'arrete a l'etape qui fixe C ; apres L vers tous, chaque etape.
        {"c\n" + td + "\nl\nA\nC\ne\n",
         M + F + charge_td + M + S + "Sommet=A\n\n" + A + "Arrivee=C\n\n" + "Distance de A a C : 2 (A -> C)\n" + M +
             "Etapes de Dijkstra depuis A : un sommet fixe par rang ; d(p) : distance d par p ; * : fixe a cette etape ; "
             ". : deja fixe ; - : pas encore atteint.\n"
             "Etape     A     B     C     D     E     F     G\n"
             "    1    0*     -     -     -     -     -     -\n"
             "    2     .  4(A) 2(A)*     -     -     -     -\n"
             "Arrivee C fixee a l'etape 2 : le calcul s'arrete la (E apres L vers tous les sommets donne chaque etape).\n" + M},
        // Un nom inconnu a chaque question, cite ; une ligne vide avant le depart est passee.
        {"c\n" + td + "\nl\n\nQ\nl\nA\n\x1b[2J\n",
         M + F + charge_td + M + S + "Sommet=Q\n\n" + L + "le sommet \"Q\" n'est pas un sommet du graphe (A, B, C, D, E, F, G).\n" +
             M + S + "Sommet=A\n\n" + A + "Arrivee=\\x1B[2J\n\n" + L +
             "le sommet d'arrivee \"\\x1B[2J\" n'est pas un sommet du graphe (A, B, C, D, E, F, G).\n" + M},
        // Sauvegarde en texte : la liste des noms, puis les triplets ; relue, les memes reponses.
        {"c\n" + td + "\ns\n" + copie + "\nc\n" + copie + "\nl\nA\nG\n",
         M + F + charge_td + M + F + Sauvegarde_dite(copie) + M + F + Charge_dit(copie, "7 sommets (A, B, C, D, E, F, G), 13 arcs") +
             M + S + "Sommet=A\n\n" + A + "Arrivee=G\n\n" + a_vers_g + M},
        // Le dessin : les noms pour noeuds, le chemin vers G en bleu.
        {"c\n" + td + "\nl\nA\nG\ns\n" + dessin + "\n",
         M + F + charge_td + M + S + "Sommet=A\n\n" + A + "Arrivee=G\n\n" + a_vers_g + M + F + Sauvegarde_dite(dessin, true) + M},
        // Des villes, accents compris, en non oriente : les colonnes suivent les noms.
        {"c\n" + villes + "\na\nl\nParis\nTours\nd\n",
         M + F + Charge_dit(villes, "4 sommets (Paris, " + ORLEANS + ", Tours, Le_Mans), 4 aretes (non oriente)") + M +
             "Graphe de \"" + villes + "\", non oriente : chaque arete vaut dans les deux sens.\n"
             "Nombre de sommets : 4\n"
             "          Paris " + ORLEANS + "   Tours Le_Mans\n"
             "  Paris       .     130       .     210\n" + ORLEANS +
             "     130       .     115       .\n"
             "  Tours       .     115       .     100\n"
             "Le_Mans     210       .     100       .\n" + M + S + "Sommet=Paris\n\n" + A + "Arrivee=Tours\n\n" +
             "Distance de Paris a Tours : 245 (Paris -> " + ORLEANS + " -> Tours)\n" + M +
             "Distances entre toutes les paires (Floyd-Warshall ; - : aucun chemin) :\n"
             "          Paris " + ORLEANS + "   Tours Le_Mans\n"
             "  Paris       0     130     245     210\n" + ORLEANS +
             "     130       0     115     215\n"
             "  Tours     245     115       0     100\n"
             "Le_Mans     210     215     100       0\n"
             "Predecesseurs (ligne i, colonne j : le sommet avant j sur le chemin de i a j ; - : aucun) :\n"
             "          Paris " + ORLEANS + "   Tours Le_Mans\n"
             "  Paris       -   Paris " + ORLEANS + "   Paris\n" + ORLEANS + " " + ORLEANS + "       - " + ORLEANS +
             "   Tours\n"
             "  Tours " + ORLEANS + "   Tours       -   Tours\n"
             "Le_Mans Le_Mans   Tours Le_Mans       -\n" + M,
         true},
        // La liste en tete nomme un sommet sans arc et fixe l'ordre.
        {"c\n" + liste + "\nl\nE\n\n",
         M + F + Charge_dit(liste, "5 sommets (A, B, C, D, E), 1 arc") + M + S + "Sommet=E\n\n" + A + TOUS +
             "Distance de E a A : aucun chemin\nDistance de E a B : aucun chemin\nDistance de E a C : aucun chemin\n"
             "Distance de E a D : aucun chemin\nDistance de E a E : 0 (E)\n" + M},
        // Le sommet n seulement sur sa boucle a 0 : la sauvegarde l'ecrit encore, et le
        // fichier se relit numerote de 1 a n ; un seul sommet, numerote 1.
        {"c\n" + boucle_de_n + "\ns\n" + copie_de_boucle + "\nc\n" + copie_de_boucle + "\nc\n" + un_seul + "\n",
         M + F + Charge_dit(boucle_de_n, "3 sommets numerotes de 1 a 3, 1 arc") + M + F + Sauvegarde_dite(copie_de_boucle) + M +
             F + Charge_dit(copie_de_boucle, "3 sommets numerotes de 1 a 3, 1 arc") + M + F +
             Charge_dit(un_seul, "1 sommet numerote 1, 1 arc") + M},
        // Numerote de 1 a 7 : les memes reponses, dans ses numeros.
        {"c\n" + un_a_sept + "\nl\n1\n7\nl\n0\nl\n1\n8\ns\n" + copie_de_un + "\nc\n" + copie_de_un + "\nl\n1\n7\n",
         M + F + Charge_dit(un_a_sept, "7 sommets numerotes de 1 a 7, 13 arcs") + M + S + "Sommet=1\n\n" + A + "Arrivee=7\n\n" +
             "Distance de 1 a 7 : 13 (1 -> 3 -> 2 -> 4 -> 5 -> 6 -> 7)\n" + M + S + "Sommet=0\n\n" + L +
             "le sommet 0 n'est pas entre 1 et 7.\n" + M + S + "Sommet=1\n\n" + A + "Arrivee=8\n\n" + L +
             "le sommet d'arrivee 8 n'est pas entre 1 et 7.\n" + M + F + Sauvegarde_dite(copie_de_un) + M + F +
             Charge_dit(copie_de_un, "7 sommets numerotes de 1 a 7, 13 arcs") + M + S + "Sommet=1\n\n" + A + "Arrivee=7\n\n" +
             "Distance de 1 a 7 : 13 (1 -> 3 -> 2 -> 4 -> 5 -> 6 -> 7)\n" + M},
        // Les fichiers refuses : melange, trop ou trop peu de noms, un poids nomme, un
        // caractere hors des noms, un nom hors de la liste, un nom trop long.
        refus("3\nA B 1\n2 C 3\n-1\n", "ligne 3, sommet 2 numerote, dans un fichier qui nomme ses sommets (ligne 2) : un "
                                       "fichier nomme ses sommets ou les numerote, pas les deux."),
        refus("2\nA B 1\nB C 2\n-1\n", "ligne 3, le sommet \"C\" est de trop : le fichier annonce 2 sommets, deja nommes (A, B)."),
        refus("3\nA B 1\n-1\n", "le fichier annonce 3 sommets et en nomme 2 : A, B."),
        refus("3\nA B 1\nB C D\n-1\n", "ligne 3, poids entier attendu, et non le nom \"D\"."),
        refus("3\nA B,C 1\n-1\n", "ligne 2, caractere inattendu apres \"B\" : un nom se poursuit par des lettres, des "
                                  "chiffres, _, - ou '."),
        refus("3\nA B C\nA D 1\n-1\n", "ligne 3, le sommet \"D\" n'est pas dans la liste des sommets (ligne 2)."),
        refus("2\nA B 1 x\n-1\n", "ligne 2, le sommet \"x\" est de trop : le fichier annonce 2 sommets, deja nommes (A, B)."),
        refus("1\n" + std::string(41, 'a') + " a 1\n-1\n", "ligne 2, nom de sommet de plus de 40 octets."),
        refus("2\nA A\nA B 1\n-1\n", "ligne 2, le sommet \"A\" est deja dans la liste des sommets."),
        refus("3\nA B\xC3\x97" "C 1\n-1\n", "ligne 2, caractere inattendu apres \"B\" : un nom se poursuit par des lettres, des "
                                          "chiffres, _, - ou '."),
        // Un fichier numerote ou un mot se glisse garde la raison de la lecture des numeros.
        refus("3\n0 1 4\nfin 2 1\n-1\n", "ligne 3, entier attendu."),
        // Le sommet 0 et le sommet n : la faute est au n.
        refus("3\n0 1 4\n1 3 1\n-1\n", "ligne 3, sommet 3 hors du graphe : le fichier annonce 3 sommets, numerotes de 0 a 2."),
    };
    for (const Cas& c : cas) {
        Programme p;
        p.complet = true;
        p.non_oriente = c.non_oriente;
        const Dialogue d = Joue(p, c.entree);
        EXPECT_EQ(d.sortie, c.sortie) << '"' << c.entree << '"';
        EXPECT_EQ(d.statut, 0) << '"' << c.entree << '"';
    }
    EXPECT_EQ(Contenu_du_fichier(dessin),
              "digraph graphe {\n"
              "  \"A\" [label=\"A\\nd=0\", style=\"filled,bold\", fillcolor=lightblue];\n"
              "  \"B\" [label=\"B\\nd=3\"];\n"
              "  \"C\" [label=\"C\\nd=2\"];\n"
              "  \"D\" [label=\"D\\nd=8\"];\n"
              "  \"E\" [label=\"E\\nd=10\"];\n"
              "  \"F\" [label=\"F\\nd=12\"];\n"
              "  \"G\" [label=\"G\\nd=13\"];\n"
              "  \"A\" -> \"B\" [label=\"4\", len=4];\n"
              "  \"A\" -> \"C\" [label=\"2\", len=2, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  \"B\" -> \"C\" [label=\"3\", len=3, decorate=true];\n"
              "  \"B\" -> \"D\" [label=\"5\", len=5, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  \"C\" -> \"B\" [label=\"1\", len=1, decorate=true, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  \"C\" -> \"D\" [label=\"8\", len=8];\n"
              "  \"C\" -> \"E\" [label=\"10\", len=10];\n"
              "  \"D\" -> \"E\" [label=\"2\", len=2, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  \"D\" -> \"F\" [label=\"6\", len=6];\n"
              "  \"E\" -> \"F\" [label=\"2\", len=2, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  \"E\" -> \"G\" [label=\"9\", len=9];\n"
              "  \"F\" -> \"G\" [label=\"1\", len=1, color=blue, fontcolor=blue, penwidth=2.5];\n"
              "  \"G\" -> \"A\" [label=\"7\", len=7];\n"
              "}\n");
}

// Les lettres d'un nom de sommet, a leurs bornes : l'ASCII, le latin accentue sans les
// signes de multiplication et de division, le grec sans sa ponctuation, le cyrillique ;
// la suite d'un nom y ajoute les chiffres, _, - et '.
TEST(Complet, LettresDesNoms) {
    struct Cas {
        std::uint32_t point;
        bool lettre, suite;
    };
    const Cas cas[] = {
        {'A', true, true},    {'z', true, true},     {'@', false, false},   {'[', false, false},  {'0', false, true},
        {'9', false, true},   {'_', false, true},    {'-', false, true},    {'\'', false, true}, {' ', false, false},
        {0xBF, false, false}, {0xC0, true, true},    {0xD7, false, false},  {0xE9, true, true},   {0xF7, false, false},
        {0x24F, true, true},  {0x250, false, false}, {0x300, false, false}, {0x36F, false, false}, {0x370, true, true},
        {0x37E, false, false}, {0x387, false, false}, {0x3FF, true, true},  {0x400, true, true},  {0x4FF, true, true},
        {0x500, false, false}, {0x2019, false, false}, {0x202E, false, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Lettre_de_nom(c.point), c.lettre) << std::hex << c.point;
        EXPECT_EQ(Suite_de_nom(c.point), c.suite) << std::hex << c.point;
    }
}
