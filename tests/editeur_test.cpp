// L'editeur de ligne sans terminal : des octets tapes, la ligne, le curseur et l'ecran.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "commun/utf8.h"
#include "terminal/editeur.h"

namespace {

// Feeds typed bytes to a line editor with no terminal and checks the line, the byte cursor, the
// drawn text and the cursor column. Frappe plays the terminal's part: it passes bytes to Recoit
// one by one, moves what the editor wrote out of Ecran into its own buffer, and calls Commence
// again after a finished line. Dossier_factice supplies the names that Tab completes, so no result
// depends on a real disk. One table covers the state left after the last key; the other tests
// cover the raw screen bytes, pauses, size limits, listings and random input.
const std::string GAUCHE = "\x1b[D", DROITE = "\x1b[C", HAUT = "\x1b[A", BAS = "\x1b[B";
// One key may be one byte (0x7F) or several (ESC [ 3 ~), so a single key can take several calls to
// Recoit.
const std::string RETOUR = "\x7f", SUPPR = "\x1b[3~";

// Un dossier courant et un sous-dossier, tels que la completion les lit.
bool Dossier_factice(const std::string& dossier, std::vector<Nom_possible>& noms) {
    // A word with no slash is completed from "."; the other folders are asked for with their
    // trailing slash, as in "deux/".
    if (dossier == ".") {
        // The names are picked for the prefixes they share. The two accented "donn" names also
        // share the byte C3, so their common start in bytes would end inside a character; the
        // expected completion is "donn". Literals such as "\xA9" "es.txt" are split because a hex
        // escape takes in every hex digit that follows, and "e" is one. The flag true marks a
        // folder, which completes with a slash.
        noms = {{"trois.txt", false},       {"exemples", true},         {".cache", false},
                {"trois_bis.txt", false},   {"avec espace.txt", false}, {"lien", true},
                {"donn\xC3\xA9" "es.txt", false}, {"donn\xC3\xA8s.txt", false}, {"esc\x1b[2Jx", false},
                {"esc_b", false},           {"latin\xE9.txt", false}, {"deux", true},
                {"nl\ns\nvictime.txt\nO", false}, {"cr\rx", false}, {"cr\ry", false}, {"azw", false}, {"lf\nx", false}, {"lf\ny", false},
                {"a\xE2\x80\x8Bzw", false}};
        return true;
    }
    if (dossier == "deux/") {
        noms = {{"x1", false}, {"x2", false}};
        return true;
    }
    // NOMS_LISTES_MAX noms, et un de plus.
    if (dossier == "cent/" || dossier == "cent_un/") {
        // The comparison adds 0 or 1, which puts the two folders on either side of the limit: 100
        // names are listed, 101 are only counted.
        const int n = static_cast<int>(NOMS_LISTES_MAX) + (dossier == "cent_un/");
        // Counting from 1000 gives every name the same length, n1000 to n1099 for the first
        // hundred. Names are appended, not assigned as in the other branches, so the count holds
        // only if noms comes in empty.
        for (int i = 0; i < n; ++i) noms.push_back({"n" + std::to_string(1000 + i), false});
        return true;
    }
    if (dossier == "exemples/") {
        noms = {{"a.txt", false}};
        return true;
    }
    // Any other folder gives false and leaves noms as it came.
    return false;
}

// Tape les octets ; chaque Entree commence une nouvelle ligne, comme le terminal.
struct Frappe {
    Editeur editeur{Dossier_factice};
    // Everything written since construction, or since a test last cleared it; tests clear it to
    // look at the output of the next keys alone.
    std::string ecran;
    // Counts the end-of-input results; typing goes on after one, so a test can check that none
    // came too early.
    int fins = 0;

    explicit Frappe(int largeur = 80) {
        // The first line needs Commence here; later ones get it from Tape. The width is set only
        // once and serves all the lines that follow.
        editeur.Commence();
        editeur.Largeur(largeur);
    }
    void Tape(const std::string& octets) {
        for (const char o : octets) {
            // Where char is signed, a byte such as 0xE9 would be negative; the cast hands it over
            // as 233.
            const Editeur::Issue issue = editeur.Recoit(static_cast<unsigned char>(o));
            ecran += editeur.Ecran();
            // Ecran gives access to the editor's own buffer. Left full, it would be copied again
            // on the next byte and each draw would appear several times.
            editeur.Ecran().clear();
            // After Enter the finished line is gone by the time Tape returns: Ligne then shows the
            // new line, which is why the case "nl", Tab, Enter expects an empty one.
            if (issue == Editeur::ligne_finie) editeur.Commence();
            if (issue == Editeur::fin_de_l_entree) ++fins;
        }
        // The loop reads the screen before it calls Commence, so after a final Enter this last
        // read picks up anything written for the new line.
        ecran += editeur.Ecran();
        editeur.Ecran().clear();
    }
};

// ligne holds the raw bytes and vue what is drawn of them, so curseur and colonne can differ. For
// a, E9, b then Left, the cursor is at byte 2, but E9 is drawn as the four characters \xE9, which
// puts it in column 1 + 4 = 5.
struct Cas {
    const char* nom;
    std::string touches;
    // One column is kept free for the cursor: a width of 10 shows at most 9 columns of text.
    int largeur;
    std::string ligne;
    std::size_t curseur;  // en octets
    std::string vue;      // ce qui est dessine
    int colonne;          // du curseur a l'ecran
};

TEST(Editeur, LigneCurseurEtColonne) {
    // In the narrow cases the window drops whole units. At width 6, five columns are usable; "a"
    // and three wide characters need 7, so "a" and the first wide one go and 4 columns remain,
    // since half a character cannot be drawn. At width 10, three escaped bytes need 12 columns, so
    // two are shown, on 8. Moving Left inside the window does not scroll it: after three Lefts
    // from byte 15, the cursor is at byte 12 and column 12 - 6 = 6.
    const Cas cas[] = {
        {"texte simple", "abc", 80, "abc", 3, "abc", 3},
        {"e precompose, Gauche", "\xC3\xA9t\xC3\xA9" + GAUCHE, 80, "\xC3\xA9t\xC3\xA9", 3, "\xC3\xA9t\xC3\xA9", 2},
        {"e decompose : Gauche par point de code", "e\xCC\x81t" + GAUCHE + GAUCHE, 80, "e\xCC\x81t", 1, "e\xCC\x81t", 1},
        {"e decompose, Retour efface la marque", "e\xCC\x81" + RETOUR, 80, "e", 1, "e", 1},
        {"marque seule en tete : echappee", "\xCC\x81", 80, "\xCC\x81", 2, "\\xCC\\x81", 8},
        {"caractere large, Gauche", "\xE4\xB8\xAD\xE6\x96\x87" + GAUCHE, 80, "\xE4\xB8\xAD\xE6\x96\x87", 3,
         "\xE4\xB8\xAD\xE6\x96\x87", 2},
        {"caractere large, Retour", "\xE4\xB8\xAD\xE6\x96\x87" + RETOUR, 80, "\xE4\xB8\xAD", 3, "\xE4\xB8\xAD", 2},
        {"emoji, Gauche Gauche Droite", "\xF0\x9F\x98\x80" "a" + GAUCHE + GAUCHE + DROITE, 80, "\xF0\x9F\x98\x80" "a", 4,
         "\xF0\x9F\x98\x80" "a", 2},
        {"octet invalide echappe", "a\xE9" "b" + GAUCHE, 80, "a\xE9" "b", 2, "a\\xE9b", 5},
        // Chaque fleche passe une unite entiere, lue sur place : une sequence de 4 octets,
        // ou un octet seul la ou la sequence est coupee.
        {"emoji, Gauche", "a\xF0\x9F\x98\x80" + GAUCHE, 80, "a\xF0\x9F\x98\x80", 1, "a\xF0\x9F\x98\x80", 1},
        {"emoji, Debut puis Droite", "\xF0\x9F\x98\x80" "a\x01" + DROITE, 80, "\xF0\x9F\x98\x80" "a", 4,
         "\xF0\x9F\x98\x80" "a", 2},
        {"octet de suite et sequence coupee, Gauche", "\xC3\xA9\xA9\xE2\x82" + GAUCHE + GAUCHE + GAUCHE, 80,
         "\xC3\xA9\xA9\xE2\x82", 2, "\xC3\xA9\\xA9\\xE2\\x82", 1},
        {"octet de suite et sequence coupee, Droite", "\xC3\xA9\xA9\xE2\x82\x01" + DROITE + DROITE, 80,
         "\xC3\xA9\xA9\xE2\x82", 3, "\xC3\xA9\\xA9\\xE2\\x82", 5},
        {"octet invalide, Retour", "a\xE9" + RETOUR, 80, "a", 1, "a", 1},
        {"octet de commande insere, echappe", "a\x02", 80, "a\x02", 2, "a\\x02", 5},
        {"C1 en UTF-8 echappe", "\xC2\x9B" "1", 80, "\xC2\x9B" "1", 3, "\\xC2\\x9B1", 9},
        {"surrogat echappe", "\xED\xBF\xBF", 80, "\xED\xBF\xBF", 3, "\\xED\\xBF\\xBF", 12},
        {"ligne plus large : la fin visible", "abcdefghijklmno", 10, "abcdefghijklmno", 15, "ghijklmno", 9},
        {"ligne plus large, puis Debut", "abcdefghijklmno\x01", 10, "abcdefghijklmno", 0, "abcdefghi", 0},
        {"ligne plus large : la fenetre suit Gauche", "abcdefghijklmno" + GAUCHE + GAUCHE + GAUCHE,
         10, "abcdefghijklmno", 12, "ghijklmno", 6},
        {"caracteres larges coupes a gauche", "a\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 6,
         "a\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 10, "\xE4\xB8\xAD\xE4\xB8\xAD", 4},
        {"octets echappes plus larges que l'ecran", "\xE9\xE9\xE9", 10, "\xE9\xE9\xE9", 3, "\\xE9\\xE9", 8},
        {"Retour et Suppr", "abcd" + GAUCHE + GAUCHE + RETOUR + SUPPR, 80, "ad", 1, "ad", 1},
        {"Ctrl-D au milieu efface sous le curseur", "abc" + GAUCHE + "\x04", 80, "ab", 2, "ab", 2},
        {"Ctrl-K efface jusqu'a la fin", "abcdef" + GAUCHE + GAUCHE + "\x0b", 80, "abcd", 4, "abcd", 4},
        {"Ctrl-U efface avant le curseur seulement", "abcdef" + GAUCHE + GAUCHE + "\x15", 80, "ef", 0, "ef", 0},
        {"Ctrl-W efface le mot avant le curseur", "un deux  \x17", 80, "un ", 3, "un ", 3},
        {"Debut, Fin et leurs variantes", "abc\x1b[H" "1\x1b[F" "2\x1b[1~" "3\x1b[4~" "4\x1bOH" "5\x1bOF" "6\x01" "7\x05" "8",
         80, "7531abc2468", 11, "7531abc2468", 11},
        {"Debut, Fin : formes 7~ et 8~", "bc\x1b[7~" "a\x1b[8~" "d", 80, "abcd", 4, "abcd", 4},
        {"touches inconnues ignorees en entier",
         "abc\x1b[15~\x1b[24~\x1bOP\x1b[1;3D\x1b[1;2D\x1b" "x\x1b\x1b[D\x1b[200;1;1;1;1;1;1;1;1;1~", 80, "abc", 3,
         "abc", 3},
        {"Haut rappelle la ligne precedente", "12\r" + HAUT, 80, "12", 2, "12", 2},
        {"Haut puis Bas rend la ligne en cours", "5\r6" + HAUT + BAS, 80, "6", 1, "6", 1},
        {"Bas sur une ligne neuve la garde", "5\r7" + BAS, 80, "7", 1, "7", 1},
        {"une ligne vide n'entre pas dans l'historique", "a\r\r" + HAUT, 80, "a", 1, "a", 1},
        {"Haut s'arrete a la plus ancienne", "a\rb\r" + HAUT + HAUT + HAUT, 80, "a", 1, "a", 1},
        {"Tab : un dossier prend /", "exe\t", 80, "exemples/", 9, "exemples/", 9},
        {"Tab : dans le dossier", "exe\ta\t", 80, "exemples/a.txt", 14, "exemples/a.txt", 14},
        {"Tab : le debut commun", "tr\t", 80, "trois", 5, "trois", 5},
        {"Tab : un lien vers un dossier prend /", "li\t", 80, "lien/", 5, "lien/", 5},
        {"Tab : un nom a espace", "avec e\t", 80, "avec espace.txt", 15, "avec espace.txt", 15},
        {"Tab : le debut commun ne coupe pas un caractere", "do\t", 80, "donn", 4, "donn", 4},
        {"Tab : un nom accentue complete", "donn\xC3\xA9\t", 80, "donn\xC3\xA9" "es.txt", 12, "donn\xC3\xA9" "es.txt", 11},
        {"Tab : un nom Latin-1 complete", "lat\t", 80, "latin\xE9.txt", 10, "latin\\xE9.txt", 13},
        {"Tab : un nom cache seulement apres un point", ".\t", 80, ".cache", 6, ".cache", 6},
        {"Tab : rien ne commence ainsi", "zz\t", 80, "zz", 2, "zz", 2},
        {"Tab : ~ n'est pas le dossier du compte", "~/x\t", 80, "~/x", 3, "~/x", 3},
        {"Tab au milieu : le debut jusqu'au curseur", "exeZ" + GAUCHE + "\t", 80, "exemples/Z", 9, "exemples/Z", 9},
        {"Tab Tab : le dossier complete, puis ce qui le suit", "exe\t\t", 80, "exemples/a.txt", 14, "exemples/a.txt", 14},
        {"Tab Tab : le debut commun dans le dossier", "de\t\t", 80, "deux/x", 6, "deux/x", 6},
        {"Tab : un nom a fin de ligne n'est pas insere", "nl\t\r", 80, "", 0, "", 0},
        {"Tab : le debut commun s'arrete avant une fin de ligne", "cr\t", 80, "cr", 2, "cr", 2},
        {"Tab : le debut commun s'arrete avant un LF", "lf\t", 80, "lf", 2, "lf", 2},
        {"touches de fonction de la console Linux", "ab\x1b[[A\x1b[[E" "c", 80, "abc", 3, "abc", 3},
        {"ESC O et un modificateur", "ab\x1bO2P\x1bO5A" "c", 80, "abc", 3, "abc", 3},
        {"rapport de souris X10", "ab\x1b[M !!c", 80, "abc", 3, "abc", 3},
        {"rapport de souris SGR", "ab\x1b[<0;12;5M\x1b[<0;12;5m" "c", 80, "abc", 3, "abc", 3},
        {"Tab : le dossier est celui d'avant le curseur", "exemples/a/zz" + GAUCHE + GAUCHE + GAUCHE + "\t", 80,
         "exemples/a.txt/zz", 14, "exemples/a.txt/zz", 14},
        {"marque combinante apres un octet echappe : echappee", "\xE9\xCC\x81", 80, "\xE9\xCC\x81", 3,
         "\\xE9\\xCC\\x81", 12},
        {"Ctrl-D en debut de ligne non vide efface", "abc\x01\x04", 80, "bc", 0, "bc", 0},
        {"U+FE0F ne change pas la largeur", "\xE2\x98\xBA\xEF\xB8\x8F" "a", 80, "\xE2\x98\xBA\xEF\xB8\x8F" "a", 7,
         "\xE2\x98\xBA\xEF\xB8\x8F" "a", 2},
        {"suite liee par U+200D : la somme de ses emojis", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 80,
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 11, "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 4},
        {"voyelle et virama devanagari sans chasse", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", 80,
         "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", 9, "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", 2},
        {"hangeul conjoint : une syllabe sur 2 colonnes", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 80,
         "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 9, "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", 2},
        // Un invisible se voit : "a\u200Bzw" ne se lit pas "azw".
        {"espace sans chasse echappee", "a\xE2\x80\x8Bzw", 80, "a\xE2\x80\x8Bzw", 6, "a\\xE2\\x80\\x8Bzw", 15},
        {"gluon, U+FEFF, etiquette et separateur de ligne echappes",
         "\xE2\x81\xA0\xEF\xBB\xBF\xF3\xA0\x80\x81\xE2\x80\xA8", 80,
         "\xE2\x81\xA0\xEF\xBB\xBF\xF3\xA0\x80\x81\xE2\x80\xA8", 13,
         "\\xE2\\x81\\xA0\\xEF\\xBB\\xBF\\xF3\\xA0\\x80\\x81\\xE2\\x80\\xA8", 52},
        {"liant et antiliant gardes", "\xD9\x84\xE2\x80\x8C\xD8\xA7", 80, "\xD9\x84\xE2\x80\x8C\xD8\xA7", 7,
         "\xD9\x84\xE2\x80\x8C\xD8\xA7", 2},
        {"commandes de sens d'ecriture echappees", "a\xE2\x80\xAE" "b\xE2\x81\xA6", 80, "a\xE2\x80\xAE" "b\xE2\x81\xA6", 8,
         "a\\xE2\\x80\\xAEb\\xE2\\x81\\xA6", 26},
    };
    for (const Cas& c : cas) {
        // A new editor for each case, so that no history, window position or half-read sequence
        // passes to the next one.
        Frappe f(c.largeur);
        f.Tape(c.touches);
        // EXPECT lets the remaining cases run after a failure, and the name tells which row
        // failed.
        EXPECT_EQ(f.editeur.Ligne(), c.ligne) << c.nom;
        EXPECT_EQ(f.editeur.Curseur(), c.curseur) << c.nom;
        // Affichage is read after the last key, so the table judges the final window and not the
        // draws that led to it.
        const Editeur::Vue vue = f.editeur.Affichage();
        EXPECT_EQ(vue.texte, c.vue) << c.nom;
        EXPECT_EQ(vue.curseur, c.colonne) << c.nom;
    }
}

TEST(Editeur, EcranEtFins) {
    Frappe f;
    // Six bytes but four draws: the arrow's three bytes cause a single redraw, once the sequence
    // is complete.
    f.Tape("abc" + GAUCHE);
    // Chaque dessin : debut de ligne, la ligne, fin effacee, curseur replace.
    EXPECT_EQ(f.ecran, "\ra\x1b[K\r\x1b[1C\rab\x1b[K\r\x1b[2C\rabc\x1b[K\r\x1b[3C\rabc\x1b[K\r\x1b[2C");
    f.ecran.clear();
    f.Tape("\r");
    // Left had put the cursor in column 2; Enter first redraws with it at 3. The empty line that
    // follows ends in a bare \r with no move to the right, since terminals take a count of 0 in
    // ESC [ 0 C as 1.
    EXPECT_EQ(f.ecran, "\rabc\x1b[K\r\x1b[3C\n\r\x1b[K\r") << "Entree : le curseur en fin, puis \\n";
    // The cursor is after the x, so Ctrl-D has nothing to erase under it, and the line is not
    // empty, so it does not end the input either.
    f.Tape("x\x04");
    EXPECT_EQ(f.fins, 0) << "Ctrl-D sur une ligne non vide";
    f.Tape(RETOUR + "\x04");
    EXPECT_EQ(f.fins, 1) << "Ctrl-D sur une ligne vide";
    f.ecran.clear();
    f.Tape("ab\x0c");
    const std::string efface = "\x1b[H\x1b[2J\rab\x1b[K\r\x1b[2C";
    // A shorter screen would make the subtraction below wrap around and substr throw, so the test
    // must stop here.
    ASSERT_GE(f.ecran.size(), efface.size());
    // Only the tail is compared, because the draws for "a" and "b" come before it.
    EXPECT_EQ(f.ecran.substr(f.ecran.size() - efface.size()), efface) << "Ctrl-L efface l'ecran et redessine";
}

// Un nom a fin de ligne : dit, echappe, sous la ligne, jamais insere ; la ligne suivante
// ne recoit rien de lui.
TEST(Editeur, NomAFinDeLigneNonComplete) {
    Frappe f;
    f.Tape("nl\t");
    EXPECT_EQ(f.editeur.Ligne(), "nl");
    // Only one name starts with "nl", so Tab has a single candidate and still leaves the line as
    // typed. The message is searched for, not compared with the whole screen, because draws of the
    // line surround it.
    EXPECT_NE(f.ecran.find("\nNom non complete : il contient une fin de ligne (nl\\x0As\\x0Avictime.txt\\x0AO).\n"),
              std::string::npos)
        << f.ecran;
    Frappe dossier;
    // The first Tab completes "de" to "deux/"; the second one works inside that folder and lists
    // x1 and x2 without their path.
    dossier.Tape("de\t\t");
    EXPECT_NE(dossier.ecran.find("\nx1  x2\n"), std::string::npos) << "Tab Tab apres un dossier liste : " << dossier.ecran;
}

// Echap seul : apres une pause, la touche suivante agit ; sans pause, ESC et la lettre
// font Alt et une touche, ignorees.
TEST(Editeur, EchapSeulPuisUneTouche) {
    Frappe f;
    f.Tape("ab\x1b");
    // A lone ESC may be the start of a longer sequence, so the editor stays undecided until
    // another byte or a pause settles it.
    EXPECT_TRUE(f.editeur.Sequence_en_cours());
    f.editeur.Pause();
    EXPECT_FALSE(f.editeur.Sequence_en_cours());
    f.Tape("c");
    EXPECT_EQ(f.editeur.Ligne(), "abc");
    // The literal is split because "d" is a hex digit and would otherwise be read as part of the
    // escape.
    f.Tape("\x1b" "d");
    EXPECT_EQ(f.editeur.Ligne(), "abc") << "sans pause : Alt-d";
    f.Tape("\x1b");
    f.editeur.Pause();
    // Recoit is called directly: Tape would call Commence on ligne_finie, and the finished line
    // could no longer be read just below.
    EXPECT_EQ(f.editeur.Recoit('\r'), Editeur::ligne_finie) << "Echap puis Entree : la ligne est envoyee";
    EXPECT_EQ(f.editeur.Ligne(), "abc");

    // Une pause au milieu d'une sequence commencee (ESC [) ne la rompt pas : Gauche agit.
    Frappe g;
    g.Tape("ab\x1b[");
    // A pause settles only a lone ESC. If it also dropped ESC [, the D that follows would be
    // inserted as a letter.
    g.editeur.Pause();
    g.Tape("D");
    EXPECT_EQ(g.editeur.Ligne(), "ab") << "la lettre de la sequence n'est pas inseree";
    EXPECT_EQ(g.editeur.Curseur(), 1u) << "Gauche apres une pause dans la sequence";
}

// Un long texte colle : la ligne s'arrete a LIGNE_MAX octets, et le dit une fois.
TEST(Editeur, LigneBornee) {
    Frappe f;
    f.Tape(std::string(LIGNE_MAX + 1000, 'a'));
    EXPECT_EQ(f.editeur.Ligne().size(), LIGNE_MAX);
    // The limit is written out in this text, so it has to change along with LIGNE_MAX.
    const std::string dit = "Ligne limitee a 4096 octets : la suite est ignoree.";
    const std::size_t premier = f.ecran.find(dit);
    EXPECT_NE(premier, std::string::npos);
    // Searching from one byte past the first match finds a second copy, if there is one, among the
    // 1000 surplus bytes' output.
    EXPECT_EQ(f.ecran.find(dit, premier + 1), std::string::npos) << "dit une seule fois";
    // Backspace brings the full line down to LIGNE_MAX - 1 bytes, which leaves room for exactly
    // one "b".
    f.Tape(RETOUR + "b");
    EXPECT_EQ(f.editeur.Ligne(), std::string(LIGNE_MAX - 1, 'a') + "b") << "la place liberee se reprend";
    // Dit une fois par ligne : la ligne suivante le dit a nouveau.
    f.Tape("\r" + std::string(LIGNE_MAX + 10, 'c'));
    // The screen has not been cleared since the first message, so a match after premier can only
    // come from the new line.
    EXPECT_NE(f.ecran.find(dit, premier + 1), std::string::npos) << "la ligne suivante ne le dit pas";
}

// Au plus NOMS_LISTES_MAX noms sont listes ; au-dela, leur nombre.
TEST(Editeur, TabListeCentNomsPuisLeNombre) {
    Frappe cent;
    // The hundred names share "n10", so the first Tab can only lengthen the word; the second
    // brings the list.
    cent.Tape("cent/n\t\t");
    // n1099 is the last of the hundred names, so finding it shows that the list was not cut short.
    EXPECT_NE(cent.ecran.find("n1099"), std::string::npos) << "100 noms : la liste";
    EXPECT_EQ(cent.ecran.find("noms possibles"), std::string::npos);
    Frappe cent_un;
    cent_un.Tape("cent_un/n\t\t");
    EXPECT_NE(cent_un.ecran.find("\n101 noms possibles : tapez la suite du nom.\n"), std::string::npos) << cent_un.ecran;
    // n1099 is among the 101 names too; its absence shows that the count replaces the list and
    // does not follow it.
    EXPECT_EQ(cent_un.ecran.find("n1099"), std::string::npos);
}

// L'historique garde les HISTORIQUE_MAX dernieres lignes, pas une de plus.
TEST(Editeur, HistoriqueBorne) {
    Frappe f;
    // The <= enters one line more than the history holds, l0 to l followed by HISTORIQUE_MAX, so
    // l0 is pushed out and l1 becomes the oldest.
    for (std::size_t i = 0; i <= HISTORIQUE_MAX; ++i) f.Tape("l" + std::to_string(i) + "\r");
    std::string haut;
    // Six more presses than there are lines kept: the surplus ones must stay on the oldest line
    // and not wrap around or empty it.
    for (std::size_t i = 0; i <= HISTORIQUE_MAX + 5; ++i) haut += HAUT;
    f.Tape(haut);
    EXPECT_EQ(f.editeur.Ligne(), "l1") << "la plus ancienne gardee";
}

TEST(Editeur, TabListeLesNomsEchappes) {
    Frappe f;
    // The two names part at their fourth byte, ESC against "_", so completion stops at "esc".
    f.Tape("es\t");
    EXPECT_EQ(f.editeur.Ligne(), "esc");
    // Clearing here limits the searches below to what the second Tab writes.
    f.ecran.clear();
    f.Tape("\t");
    EXPECT_NE(f.ecran.find("\nesc\\x1B[2Jx  esc_b\n"), std::string::npos) << f.ecran;
    // ESC [ 2 J is also what Ctrl-L sends, but that key is not typed here, so finding it would
    // mean the name reached the screen unescaped.
    EXPECT_EQ(f.ecran.find("\x1b[2J"), std::string::npos) << "un nom ecrit tel quel : " << f.ecran;
    EXPECT_EQ(f.editeur.Ligne(), "esc") << "lister ne change pas la ligne";

    // Deux noms qui ne different que par une espace sans chasse ne se ressemblent pas.
    Frappe invisible;
    // The names starting with "a" share nothing beyond that letter, so Tab cannot lengthen the
    // line and the names are listed.
    invisible.Tape("a\t\t");
    EXPECT_NE(invisible.ecran.find("a\\xE2\\x80\\x8Bzw"), std::string::npos) << invisible.ecran;
    EXPECT_EQ(invisible.ecran.find("a\xE2\x80\x8Bzw"), std::string::npos) << "un invisible ecrit tel quel";

    // At 12 columns, names of 9 and 13 characters cannot share a row, so each gets its own.
    Frappe etroit(12);
    etroit.Tape("tr\t\t");
    EXPECT_NE(etroit.ecran.find("\ntrois.txt\ntrois_bis.txt\n"), std::string::npos) << "une colonne : " << etroit.ecran;
}

// L'ecran sans les commandes de l'editeur : il ne doit rien rester que le terminal
// execute.
std::string Sans_commandes_de_l_editeur(const std::string& ecran) {
    std::string reste;
    for (std::size_t i = 0; i < ecran.size();) {
        if (ecran.compare(i, 3, "\x1b[K") == 0) {
            i += 3;
        } else if (ecran.compare(i, 7, "\x1b[H\x1b[2J") == 0) {
            // The pair is matched as a whole, as Ctrl-L writes it; a lone ESC [ 2 J is not removed
            // and stays for the caller to find.
            i += 7;
        } else if (ecran.compare(i, 2, "\x1b[") == 0 && i + 2 < ecran.size() && std::isdigit(static_cast<unsigned char>(ecran[i + 2]))) {
            std::size_t j = i + 2;
            while (j < ecran.size() && std::isdigit(static_cast<unsigned char>(ecran[j]))) ++j;
            // Among the commands with a number, only the cursor move to the right is removed. Any
            // other final letter, or digits running to the end of the string, leaves the ESC in
            // place.
            if (j < ecran.size() && ecran[j] == 'C') {
                i = j + 1;
                // Without this, the copy below would let the next byte through without testing
                // whether it starts a command.
                continue;
            }
            // Only the ESC is copied and the scan resumes just after it, so an unexpected command
            // reaches the caller's check on each code point.
            reste += ecran[i++];
        } else {
            reste += ecran[i++];
        }
    }
    return reste;
}

// Les colonnes de chaque point sont celles de Colonnes (utf8.h), que Largeurs.* juge face
// a la glibc et a la regle des echappements ; ici, ce que l'editeur en fait.
TEST(Editeur, OctetsQuelconquesGardesEtJamaisExecutes) {
    // A fixed seed makes mt19937 give the same numbers on each run, so the trial number in a
    // failure message leads back to the same input.
    std::mt19937 hasard(20261216);
    for (int essai = 0; essai < 2000; ++essai) {
        // Widths run from 2 to 41; 2 is the least that leaves a column for text beside the
        // cursor's.
        const int largeur = 2 + static_cast<int>(hasard() % 40);
        Frappe f(largeur);
        std::string touches;
        std::string attendue;  // les octets qui ne sont pas des touches d'edition
        const int n = static_cast<int>(hasard() % 40);
        for (int k = 0; k < n; ++k) {
            // One byte in three is forced into 80 to FF and the others are drawn from all 256
            // values, so about two in three are above 7F. This yields many cut or invalid UTF-8
            // sequences among keys and plain letters.
            const auto o = static_cast<unsigned char>(hasard() % 3 == 0 ? 0x80 + hasard() % 0x80 : hasard() % 0x100);
            touches += static_cast<char>(o);
        }
        // Control bytes act as keys here, Enter and Tab included, so this loop judges what is
        // drawn and not what the line holds.
        f.Tape(touches);
        const std::string reste = Sans_commandes_de_l_editeur(f.ecran);
        std::uint32_t point;
        for (std::size_t i = 0; i < reste.size();) {
            const auto* o = reinterpret_cast<const unsigned char*>(reste.data()) + i;
            const std::size_t m = Sequence_utf8(o, reste.size() - i, point);
            // ASSERT leaves the test at once; with a length of 0, i would stop advancing and the
            // loop would never end.
            ASSERT_GT(m, 0u) << "essai " << essai << " : octet invalide a l'ecran en " << i;
            // Marks of zero width pass, since only a negative width counts as not printable; \r
            // and \n are let through because the editor writes them itself.
            ASSERT_TRUE(point == '\r' || point == '\n' || Colonnes(point) >= 0)
                << "essai " << essai << " : commande U+" << std::hex << point << " a l'ecran";
            i += m;
        }
        const Editeur::Vue vue = f.editeur.Affichage();
        // Columns count from 0, so largeur - 1 is the last one and the cursor may stand there.
        EXPECT_LE(vue.curseur, largeur - 1) << "essai " << essai;
        EXPECT_GE(vue.curseur, 0) << "essai " << essai;
        // Rien n'est dessine au-dela de la derniere colonne, qui reste au curseur.
        int colonnes = 0;
        for (std::size_t i = 0; i < vue.texte.size();) {
            const auto* o = reinterpret_cast<const unsigned char*>(vue.texte.data()) + i;
            const std::size_t m = Sequence_utf8(o, vue.texte.size() - i, point);
            if (m == 0) break;
            // A negative width is counted as 0, since it would otherwise lower the sum and could
            // hide a line that is too wide.
            colonnes += std::max(0, Colonnes(point));
            i += m;
        }
        EXPECT_LE(colonnes, largeur - 1) << "essai " << essai;
    }
    // Sans touche d'edition, la ligne est exactement ce qui est tape.
    for (int essai = 0; essai < 500; ++essai) {
        Frappe f(2 + static_cast<int>(hasard() % 40));
        std::string touches;
        const int n = static_cast<int>(hasard() % 60);
        // The loop counts the bytes kept, not those drawn, so the refused ones do not shorten the
        // input.
        while (static_cast<int>(touches.size()) < n) {
            const auto o = static_cast<unsigned char>(hasard() % 0x100);
            // Removing the control bytes and 7F removes the editing keys, and ESC with them, so no
            // sequence can start. Bytes from 80 up stay, valid UTF-8 or not.
            if (o < 0x20 || o == 0x7F) continue;
            touches += static_cast<char>(o);
        }
        f.Tape(touches);
        // At most 59 bytes are typed, far below LIGNE_MAX, so the line must match byte for byte
        // even where the screen shows escapes.
        EXPECT_EQ(f.editeur.Ligne(), touches) << "essai " << essai;
    }
}

}  // namespace
