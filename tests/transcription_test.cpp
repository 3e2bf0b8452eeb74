// Le programme construit, lance sur une entree scriptee : toute la sortie et le statut.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "aides.h"
#include "dialogue/arguments.h"
#include "dialogues_attendus.h"
#include "systeme.h"

namespace {

using Horloge = std::chrono::steady_clock;

// Les sorties attendues s'ecrivent avec \n ; Sur_ce_systeme les met aux fins de ligne
// du systeme.
const std::string M = ECRAN_MENU;
const std::string MC = ECRAN_MENU_COMPLET;
const std::string F = QUESTION_FICHIER;
const std::string S = QUESTION_SOMMET;
const std::string T = "Le nom du fichier est trop long (254 octets au plus).\n";

// Le programme lance dans dossier avec ces arguments, sa sortie d'erreur dans le fichier
// erreur-standard du dossier.
Lancement Lancement_dans(const std::string& dossier, const std::vector<std::string>& arguments = {}) {
    return {dossier, arguments, dossier + "/erreur-standard"};
}

// graphe lance (Lancement_dans, ou un lancement donne). Toute attente est bornee : au-dela
// du delai, echec.
class Graphe {
public:
    explicit Graphe(const std::string& dossier, const std::vector<std::string>& arguments = {})
        : Graphe(Lancement_dans(dossier, arguments)) {}
    explicit Graphe(const Lancement& lancement)
        : limite_(Horloge::now() + std::chrono::seconds(20)), erreur_(lancement.erreur), processus_(lancement) {}

    void Ecrit(const std::string& texte) { ASSERT_TRUE(processus_.Ecrit(texte)); }
    void Ferme_entree() { processus_.Ferme_entree(); }

    // Lit jusqu'a ce que la sortie recue se termine par fin (aux fins de ligne du
    // systeme) ; faux si elle s'arrete avant.
    bool Attend(const std::string& fin_lf) {
        const std::string fin = Sur_ce_systeme(fin_lf);
        while (!Finit_par(fin))
            if (!Lit()) return false;
        return true;
    }

    // Lit jusqu'a la fin de la sortie puis attend la fin du processus ; rend son statut.
    int Termine() {
        while (Lit()) {
        }
        return processus_.Attend(Millisecondes_restantes());
    }

    // Ce que le programme a ecrit sur sa sortie d'erreur.
    std::string Erreur() const { return Contenu_du_fichier(erreur_); }

    std::string sortie;

private:
    bool Finit_par(const std::string& fin) const {
        return sortie.size() >= fin.size() && sortie.compare(sortie.size() - fin.size(), fin.size(), fin) == 0;
    }
    int Millisecondes_restantes() const {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(limite_ - Horloge::now()).count());
    }

    // Un morceau de sortie ; faux a la fin du flux ou au-dela du delai.
    bool Lit() {
        switch (processus_.Lit(sortie, Millisecondes_restantes())) {
            case Processus::morceau:
                return true;
            case Processus::fin:
                return false;
            case Processus::delai:
                break;
        }
        ADD_FAILURE() << "delai depasse ; sortie recue :\n" << sortie;
        return false;
    }

    Horloge::time_point limite_;
    std::string erreur_;
    Processus processus_;
};

class Transcription : public ::testing::Test {
protected:
    Transcription() { Prepare_dossier_des_dialogues(dossier); }
    // Le programme lance dans le dossier, toute son entree ecrite puis fermee : statut 0
    // et toute la sortie attendue (ecrite avec \n).
    void Dialogue(const std::string& entree, const std::string& sortie) {
        Graphe g(dossier.Chemin());
        g.Ecrit(entree);
        g.Ferme_entree();
        EXPECT_EQ(g.Termine(), 0) << '"' << entree << '"';
        EXPECT_EQ(g.sortie, Sur_ce_systeme(sortie)) << '"' << entree << '"';
    }

    // Comme Dialogue, avec --complet et les arguments donnes ensuite.
    void Dialogue_complet(const std::string& entree, const std::string& sortie,
                          const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> tous = {"--complet"};
        tous.insert(tous.end(), arguments.begin(), arguments.end());
        Graphe g(dossier.Chemin(), tous);
        g.Ecrit(entree);
        g.Ferme_entree();
        EXPECT_EQ(g.Termine(), 0) << '"' << entree << '"';
        EXPECT_EQ(g.sortie, Sur_ce_systeme(sortie)) << '"' << entree << '"';
    }

    Dossier_temporaire dossier;
};

TEST_F(Transcription, EntreeScriptee) {
    for (const Dialogue_attendu& c : Dialogues_du_menu()) Dialogue(c.entree, c.sortie);
}

// Une session --complet entiere : chargement, affichage, plus courts chemins,
// sauvegarde, chargement du fichier sauvegarde, affichage, puis Q qui quitte sans lire
// la suite ; le fichier ecrit aux fins de ligne LF sur tout systeme. Puis un fichier
// donne sur la ligne de commande, charge avant le premier menu, qu'on sauvegarde par-dessus
// un fichier existant ; un fichier refuse sur la ligne de commande laisse le dialogue
// commencer sans graphe.
TEST_F(Transcription, SessionComplete) {
    const std::string grille = "Nombre de sommets : 3\n  0 1 2\n0 . 4 .\n1 . . 7\n2 . . .\n";
    Dialogue_complet("c\ngraphe.txt\na\nl\n0\n\ns\nsauve.txt\nc\nsauve.txt\na\nq\nc\n",
                     MC + F + Charge_dit("graphe.txt", "3 sommets, 2 arcs") + MC + "Graphe de \"graphe.txt\", oriente.\n" + grille + MC + S + "Sommet=0\n\n" +
                         QUESTION_ARRIVEE + ARRIVEE_TOUS +
                         "Distance de 0 a 0 : 0 (0)\nDistance de 0 a 1 : 4 (0 -> 1)\nDistance de 0 a 2 : 11 (0 -> 1 -> 2)\n" +
                         MC + F + Sauvegarde_dite("sauve.txt") + MC + F + Charge_dit("sauve.txt", "3 sommets, 2 arcs") + MC +
                         "Graphe de \"sauve.txt\", oriente.\n" + grille + MC);
    EXPECT_EQ(Contenu_du_fichier(dossier.Chemin() + "/sauve.txt"), "3\n0 1 4\n1 2 7\n-1\n");
    Dialogue_complet("s\nsauve.txt\nn\ns\nsauve.txt\no\n",
                     Charge_dit(NOM_254, "2 sommets, 1 arc") + MC + F + QUESTION_REMPLACER + PAS_SAUVEGARDE +
                         "le fichier existe deja.\n" + MC + F + QUESTION_REMPLACER + Sauvegarde_dite("sauve.txt") + MC,
                     {NOM_254});
    EXPECT_EQ(Contenu_du_fichier(dossier.Chemin() + "/sauve.txt"), "2\n0 1 4\n-1\n");
    Dialogue_complet("a\n",
                     PAS_CHARGE + "\"faux.txt\", ligne 3, sommet 250 hors du graphe : le fichier annonce 3 sommets, "
                                  "numerotes de 0 a 2.\n" + MC + "Rien a afficher : " + AUCUN_GRAPHE + MC,
                     {"faux.txt"});
}

// La ligne de commande : l'aide et la version sans menu, un argument inconnu refuse sur
// la sortie d'erreur sans menu, alors qu'une entree attend (dans un fichier : rien ne
// depend du moment ou le programme s'arrete).
TEST_F(Transcription, Arguments) {
    const std::string entree = dossier.Ecrit("entree", "c\ngraphe.txt\n");
    for (const Arguments_attendus& c : Table_des_arguments()) {
        std::string rangee;
        std::vector<std::string> arguments;
        bool ascii = true;
        for (const char* a : c.arguments) {
            rangee += std::string("'") + a + "' ";
            arguments.push_back(a);
            for (const char* o = a; *o; ++o) ascii = ascii && static_cast<unsigned char>(*o) < 0x80;
        }
        // Sous Windows, argv arrive dans la page de code du systeme : un octet hors de
        // l'ASCII n'arrive pas tel quel au programme (le lanceur dans le processus le couvre).
        if (Windows() && !ascii) continue;
        Lancement lancement = Lancement_dans(dossier.Chemin(), arguments);
        lancement.entree = Lancement::fichier;
        lancement.entree_fichier = entree;
        Graphe g(lancement);
        // Le dialogue, avec --complet ou non (le fichier donne, absent du dossier, essaye
        // d'abord), ou tout ce que Traite_arguments ecrit.
        std::string dialogue = M + F + M;
        if (c.complet) {
            dialogue = MC + F + "Graphe charge de \"graphe.txt\" : 3 sommets, " +
                       (c.non_oriente ? "2 aretes (non oriente)" : "2 arcs") + ".\n" + MC;
            if (c.fichier)
                dialogue = "Le graphe n'a pas ete charge : le fichier \"" + std::string(c.fichier) + "\" est introuvable.\n" +
                           dialogue;
        }
        EXPECT_EQ(g.Termine(), c.statut == -1 ? 0 : c.statut) << rangee;
        EXPECT_EQ(g.sortie, Sur_ce_systeme(c.statut == -1 ? dialogue : c.sortie)) << rangee;
        EXPECT_EQ(g.Erreur(), Sur_ce_systeme(c.erreur)) << rangee;
    }
}

// La sortie d'erreur du programme, redirigee dans un fichier, n'est pas un nom ou
// sauvegarder (sous Windows comme ailleurs) : refusee avant la question (le o tape pour
// elle arrive au menu), le fichier intact.
TEST_F(Transcription, SauvegardeSurLaSortieDErreur) {
    Lancement lancement = Lancement_dans(dossier.Chemin(), {"--complet", "graphe.txt"});
    Graphe g(lancement);
    g.Ecrit("s\nerreur-standard\no\n");
    g.Ferme_entree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, Sur_ce_systeme("Graphe charge de \"graphe.txt\" : 3 sommets, 2 arcs.\n" + MC + F +
                                       "Le graphe n'a pas ete sauvegarde : le nom est celui d'une entree ou sortie "
                                       "standard du programme.\n" +
                                       MC + CHOIX_INCONNU));
    EXPECT_EQ(g.Erreur(), "");
}

// Une entree standard qui ne peut pas etre lue n'est pas sa fin : statut 1 et une ligne
// sur la sortie d'erreur, apres le premier menu.
TEST_F(Transcription, EntreeIllisible) {
    Lancement lancement = Lancement_dans(dossier.Chemin());
    lancement.entree = Lancement::illisible;
    Graphe g(lancement);
    EXPECT_EQ(g.Termine(), 1);
    EXPECT_EQ(g.sortie, Sur_ce_systeme(M));
    EXPECT_EQ(g.Erreur(), Sur_ce_systeme(ECHEC_DE_LECTURE));
}

// Ce qui differe entre POSIX et Windows, ou le programme suit les conventions du
// systeme : fin de ligne CRLF ecrite et lue, Ctrl-Z (0x1A), noms en UTF-8, chemins a
// barres obliques inverses ou a lettre de lecteur.
TEST_F(Transcription, ConventionsDuSysteme) {
    const std::string I = INTROUVABLE;
    const std::string nom_du_dossier = std::filesystem::u8path(dossier.Chemin()).filename().u8string();
    std::filesystem::create_directory(std::filesystem::u8path(dossier.Chemin() + "/sous"));
    dossier.Ecrit("sous/g.txt", "2\n0 1 4\n-1\n");
    dossier.Ecrit("\xc3\xa9t\xc3\xa9.txt", "2\n0 1 4\n-1\n");
    struct Cas {
        std::string entree;
        std::string sortie_posix;
        std::string sortie_windows;
    };
    const Cas cas[] = {
        // Le CR d'une ligne CRLF reste dans le nom sous POSIX ; Windows le retire.
        {"c\r\ngraphe.txt\r\n", M + F + I + M, M + F + M},
        // 0x1A finit l'entree sous Windows ; ailleurs, c'est une ligne sans touche.
        {"a\n\x1a\nq\n", M + M + M, M + M},
        {"c\n\xc3\xa9t\xc3\xa9.txt\n", M + F + M, M + F + M},
        {"c\nsous\\g.txt\n", M + F + I + M, M + F + M},
        {"c\n..\\" + nom_du_dossier + "\\graphe.txt\n", M + F + I + M, M + F + M},
        {"c\n" + dossier.Chemin() + "\\sous\\g.txt\n", M + F + I + M, M + F + M},
        {"c\n" + dossier.Chemin() + "/sous/g.txt\n", M + F + M, M + F + M},
    };
    for (const Cas& c : cas) Dialogue(c.entree, Windows() ? c.sortie_windows : c.sortie_posix);
}

// Windows : un nom envoye dans la page de code ANSI du systeme, qui n'est pas de l'UTF-8
// valide, s'ouvre aussi.
TEST_F(Transcription, NomDansLaPageDeCodeAnsi) {
    if (!Windows()) GTEST_SKIP() << "pas de page de code hors de Windows";
    const std::string ete = "\xc3\xa9t\xc3\xa9.txt";
    dossier.Ecrit(ete, "2\n0 1 4\n-1\n");
    const std::string ansi = Dans_la_page_de_code_ansi(ete);
    ASSERT_FALSE(ansi.empty()) << "la page de code ANSI de ce systeme est l'UTF-8 ou n'a pas de e accentue";
    ASSERT_NE(ansi, ete);
    Dialogue("c\n" + ansi + "\n", M + F + M);
}

// Chaque reponse n'est tapee qu'une fois sa question visible sur le tube.
TEST_F(Transcription, ChaqueQuestionEstVisibleAvantLaLecture) {
    Graphe g(dossier.Chemin());
    const std::pair<std::string, std::string> etapes[] = {
        {"", M},
        {"s\n", M + S},
        {"12\n", M + S + "Sommet=12\n\n" + M},
        {"c\n", F},
        {"\n", F + F},
        {"graphe.txt\n", F + F + M},
        {"c\n", M + F},
        {"absent.txt\n", F + INTROUVABLE + M},
    };
    for (const auto& [reponse, attendu] : etapes) {
        g.Ecrit(reponse);
        ASSERT_TRUE(g.Attend(attendu)) << "apres \"" << reponse << "\"";
    }
    g.Ferme_entree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, Sur_ce_systeme(M + S + "Sommet=12\n\n" + M + F + F + M + F + INTROUVABLE + M));
}

// Chaque graphe d'exemple livre se charge sans message : le menu revient aussitot.
TEST_F(Transcription, ExemplesSeChargent) {
    int exemples = 0, nommes = 0;
    for (const auto& fichier : std::filesystem::directory_iterator(GRAPHE_EXEMPLES_DOSSIER)) {
        ++exemples;
        // Un exemple aux sommets nommes (une lettre dans le texte) ne se lit qu'avec
        // --complet, qui le dit charge.
        const std::string texte = Contenu_du_fichier(fichier.path().string());
        const bool nomme = texte.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string::npos;
        nommes += nomme;
        Graphe g(dossier.Chemin(), nomme ? std::vector<std::string>{"--complet"} : std::vector<std::string>{});
        g.Ecrit("c\n" + fichier.path().string() + "\n");
        g.Ferme_entree();
        EXPECT_EQ(g.Termine(), 0) << fichier.path();
        if (nomme) {
            EXPECT_NE(g.sortie.find("\nGraphe charge de "), std::string::npos) << fichier.path() << "\n" << g.sortie;
            EXPECT_NE(g.sortie.find(" sommets ("), std::string::npos) << fichier.path() << "\n" << g.sortie;
        } else {
            EXPECT_EQ(g.sortie, Sur_ce_systeme(M + F + M)) << fichier.path();
        }
    }
    EXPECT_GT(exemples, 0) << "aucun exemple dans " << GRAPHE_EXEMPLES_DOSSIER;
    EXPECT_GT(nommes, 0) << "aucun exemple aux sommets nommes dans " << GRAPHE_EXEMPLES_DOSSIER;
}

// Un fichier qui s'ouvre mais refuse d'etre lu : une ligne d'erreur, et le menu revient.
TEST_F(Transcription, FichierQuiRefuseDEtreLu) {
    const char* const nom = "/proc/self/mem";  // lire a l'adresse 0 echoue (EIO)
    if (!std::ifstream(nom)) GTEST_SKIP() << nom << " ne s'ouvre pas ici";
    Graphe g(dossier.Chemin());
    g.Ecrit("c\n" + std::string(nom) + "\nc\ngraphe.txt\n");
    g.Ferme_entree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, Sur_ce_systeme(M + F + "Le graphe n'a pas ete charge : erreur de lecture du fichier.\n" + M + F + M));
}

// Un graphe lu dans un tube nomme dont l'ecrivain reste ouvert : le menu revient des le
// -1 final, sans attendre la fin du tube.
TEST_F(Transcription, TubeOuvertApresLeMoinsUnFinal) {
    Tube_nomme tube(dossier.Chemin());
    ASSERT_TRUE(tube.Ecrit("3\n0 1 4\n-1\n"));
    Graphe g(dossier.Chemin());
    g.Ecrit("c\n" + tube.Nom() + "\n");
    EXPECT_TRUE(g.Attend(M + F + M));
    g.Ferme_entree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, Sur_ce_systeme(M + F + M));
}

// Sous --complet, /dev/stdin quand l'entree est un tube : refuse, et les lignes du tube
// vont au menu (aucune n'est prise pour le graphe).
TEST_F(Transcription, EntreeStandardEnArgument) {
    if (Windows()) GTEST_SKIP() << "pas de /dev/stdin sous Windows";
    Graphe g(dossier.Chemin(), {"--complet", "/dev/stdin"});
    g.Ecrit("3\n0 1 4\n-1\nl\n");
    g.Ferme_entree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, "Le graphe n'a pas ete charge : \"/dev/stdin\" est l'entree standard du programme, d'ou viennent "
                        "aussi les reponses au menu ; donnez le graphe par un fichier.\n" +
                            MC + CHOIX_INCONNU + CHOIX_INCONNU + CHOIX_INCONNU + "L'algorithme n'a pas ete lance : " +
                            AUCUN_GRAPHE + MC);
}

// Un tube que l'ecrivain ferme avant le -1 final : c'est la fin du fichier.
TEST_F(Transcription, TubeFermeAvantLeMoinsUnFinal) {
    Tube_nomme tube(dossier.Chemin());
    ASSERT_TRUE(tube.Ecrit("3\n0 1 4\n"));
    Graphe g(dossier.Chemin());
    g.Ecrit("c\n" + tube.Nom() + "\n");
    EXPECT_TRUE(tube.Ferme());
    g.Ferme_entree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, Sur_ce_systeme(M + F + "Le graphe n'a pas ete charge : fin du fichier avant le -1 final.\n" + M));
}

// Sortie standard inutilisable : fermee, disque plein, lecteur parti. L'entree reste
// ouverte sans rien apporter : un programme qui continuerait a la lire ne finirait pas.
TEST(SortieCassee, ArreteLeProgramme) {
    struct Cas {
        const char* nom;
        Lancement::Sortie sortie;
        bool sigpipe_ignore;
        std::vector<int> statuts;  // statuts admis ; 128 + n : tue par le signal n
        std::vector<std::string> arguments;
    };
    const Cas cas[] = {
        {"fermee", Lancement::fermee, true, {1}, {}},
        {"disque plein", Lancement::pleine, true, {1}, {}},
        {"lecteur parti", Lancement::lecteur_parti, true, {1}, {}},
        {"lecteur parti, SIGPIPE", Lancement::lecteur_parti, false, {1, 128 + Numero_de_sigpipe()}, {}},
        // Le texte tient dans le tampon de la sortie : seul son vidage echoue.
        {"--help, fermee", Lancement::fermee, true, {1}, {"--help"}},
        {"--help, disque plein", Lancement::pleine, true, {1}, {"--help"}},
        {"--version, fermee", Lancement::fermee, true, {1}, {"--version"}},
        {"--version, disque plein", Lancement::pleine, true, {1}, {"--version"}},
    };
    Dossier_temporaire dossier;
    for (const Cas& c : cas) {
        if (!Sortie_possible(c.sortie) || (!c.sigpipe_ignore && Numero_de_sigpipe() == 0)) {
            std::printf("%s : cas propre a POSIX, saute sur ce systeme\n", c.nom);
            continue;
        }
        Lancement lancement = Lancement_dans(dossier.Chemin(), c.arguments);
        lancement.sortie = c.sortie;
        lancement.sigpipe_ignore = c.sigpipe_ignore;
        Processus p(lancement);
        const int statut = p.Attend(20000);
        EXPECT_NE(statut, -1) << c.nom << " : le programme ne s'arrete pas";
        EXPECT_NE(std::find(c.statuts.begin(), c.statuts.end(), statut), c.statuts.end()) << c.nom << " : statut " << statut;
        const std::string message = Contenu_du_fichier(lancement.erreur);
        if (statut == 1)
            EXPECT_EQ(message, Sur_ce_systeme("graphe : ecriture impossible sur la sortie standard.\n")) << c.nom;
        else
            EXPECT_EQ(message, "") << c.nom;
    }
}

}  // namespace
