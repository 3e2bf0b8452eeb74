// La sauvegarde sous POSIX : liens, permissions, dossier interdit, limite de taille des
// fichiers, Ctrl-C pendant l'ecriture ; et le DOT relu par Graphviz.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <utility>

#include "aides.h"
#include "programme.h"
#include "representations.h"

namespace {

namespace fs = std::filesystem;

// The save dialogue asks this only when the named file already exists, so an expected output
// without R also proves that no replacement question was put.
const std::string R = "\n Le fichier existe deja. Le remplacer ? (O/N) \n";

// Le dialogue de sauvegarde seul ; rend sa sortie.
std::string Sauve(Programme& p, const std::string& entree) {
    // Answers are read in order from one string: the file name, then "o" when a replacement
    // question is expected.
    std::istringstream in(entree);
    std::ostringstream out;
    Dialogue_sauvegarde(p, in, out);
    return out.str();
}

// Le plus grand graphe : 100 sommets, chaque case un arc.
Programme& Programme_plein() {
    // One static object is shared and refilled on each call. Cell (2, 5) holds 1000000 + 200 + 5 =
    // 1000205; with seven digits per weight, 10000 weights far exceed the 4096 bytes that the size
    // limit test allows.
    static Programme p;
    p.complet = true;
    p.m.nb_sommets = 100;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) p.m.matrice[i][j] = 1000000 + i * 100 + j;
    return p;
}

std::size_t Nombre_de_noms(const std::string& dossier) {
    std::size_t n = 0;
    // Entries of any kind count, without descending: a subfolder is one name, and "." and ".." are
    // skipped by the iterator. A leftover temporary therefore raises the count.
    for (auto it = fs::directory_iterator(dossier); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

TEST(SauvegardePosix, LienEtPermissions) {
    Dossier_temporaire dossier;
    const std::string cible = dossier.Ecrit("cible.txt", "ancien");
    const std::string lien = dossier.Chemin() + "/lien.txt";
    // A relative target is resolved from the folder of the link, not from the working directory of
    // the test.
    ASSERT_EQ(symlink("cible.txt", lien.c_str()), 0);
    // 0640 is not what a new file gets under the usual masks, so a save that creates a new file
    // without copying the mode would be noticed.
    ASSERT_EQ(chmod(cible.c_str(), 0640), 0);
    Programme p;
    p.complet = true;
    EXPECT_EQ(Sauve(p, lien + "\no\n"), QUESTION_FICHIER + R);
    struct stat etat;
    // lstat describes the link itself; the stat further down follows it to the target.
    ASSERT_EQ(lstat(lien.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISLNK(etat.st_mode)) << "le lien reste un lien";
    EXPECT_EQ(Contenu_du_fichier(cible), Texte_du_graphe(p.m)) << "la cible recoit le graphe";
    ASSERT_EQ(stat(cible.c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640u) << "les permissions du fichier remplace";

    // Un lien vers un fichier qui n'existe pas encore : le fichier est cree, le lien reste.
    const std::string pendant = dossier.Chemin() + "/pendant.txt";
    // symlink does not check its target, so the link can be made before the folder "sous" exists.
    // The folder is needed by the time of the save.
    ASSERT_EQ(symlink("sous/neuf.txt", pendant.c_str()), 0);
    fs::create_directory(dossier.Chemin() + "/sous");
    // The mask belongs to the whole process: it is fixed for a predictable mode (0666 without 022
    // gives 0644) and put back right after the save.
    const mode_t masque = umask(022);
    EXPECT_EQ(Sauve(p, pendant + "\n"), QUESTION_FICHIER);
    umask(masque);
    ASSERT_EQ(stat((dossier.Chemin() + "/sous/neuf.txt").c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0644u) << "un fichier neuf suit le masque";
    ASSERT_EQ(lstat(pendant.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISLNK(etat.st_mode));
    // The four names are cible.txt, lien.txt, pendant.txt and sous; a fifth would be a leftover
    // temporary.
    EXPECT_EQ(Nombre_de_noms(dossier.Chemin()), 4u);
    EXPECT_EQ(Nombre_de_noms(dossier.Chemin() + "/sous"), 1u);
}

// Le plus long nom qu'une reponse porte (254 octets) se sauvegarde : le temporaire aussi
// tient dans la limite d'un nom.
TEST(SauvegardePosix, NomLePlusLong) {
    Dossier_temporaire dossier;
    const fs::path avant = fs::current_path();
    // The bare name already takes 254 bytes, so no folder can precede it in the answer; the test
    // moves into the folder instead.
    fs::current_path(dossier.Chemin());
    // 250 + 4 = 254 bytes, one below the usual 255 byte limit for a name: a temporary called after
    // the file plus a suffix of two bytes would not fit.
    const std::string nom = std::string(250, 'g') + ".txt";
    Programme p;
    p.complet = true;
    EXPECT_EQ(Sauve(p, nom + "\n"), QUESTION_FICHIER);
    EXPECT_EQ(Contenu_du_fichier(nom), Texte_du_graphe(p.m));
    EXPECT_EQ(Nombre_de_noms("."), 1u);
    // The working directory is shared by the whole process, so it is restored for the tests that
    // follow.
    fs::current_path(avant);
}

// Dans un processus a part : un compte sans droits (root ecrit partout), ou une limite de
// taille des fichiers, n'y changent rien pour les autres tests.
TEST(SauvegardePosix, DossierInterditEtLimiteDeTaille) {
    Dossier_temporaire dossier;
    // Account 65534 must be able to cross this folder to reach "interdit".
    ASSERT_EQ(chmod(dossier.Chemin().c_str(), 0755), 0);
    const std::string interdit = dossier.Chemin() + "/interdit";
    fs::create_directory(interdit);
    const std::string dedans = interdit + "/g.txt";
    std::ofstream(dedans) << "ancien";
    // The folder is closed after the file is created, because an ordinary account could not create
    // it afterwards. The file itself becomes writable to all, so the refusal can come only from
    // the folder.
    ASSERT_EQ(chmod(interdit.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dedans.c_str(), 0666), 0);
    const auto dossier_interdit = [&] {
        const bool root = geteuid() == 0;
        // The group is changed first: once setuid has given up root, setgid would be refused.
        // Status 3 separates a failed preparation from a failed check, which gives 1.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
        Programme& p = Programme_plein();
        // Le fichier de root n'est pas au compte qui le remplacerait : la question le dit.
        const std::string previent = root ? "Le fichier est au compte 0 : le fichier neuf sera au votre.\n"
                                            "Le fichier est au groupe 0 : le fichier neuf sera a votre groupe.\n"
                                          : "";
        const bool message = Sauve(p, dedans + "\no\n") ==
                             QUESTION_FICHIER + previent + R + "Le graphe n'a pas ete sauvegarde : permission refusee.\n";
        // _Exit runs no destructors or exit handlers, so the child leaves the parent's temporary
        // folder alone. Success needs the message, the old content and no extra name.
        std::_Exit(message && Contenu_du_fichier(dedans) == "ancien" && Nombre_de_noms(interdit) == 1 ? 0 : 1);
    };
    EXPECT_EXIT(dossier_interdit(), ::testing::ExitedWithCode(0), "") << "dossier en lecture seule";

    const std::string gros = dossier.Ecrit("gros.txt", "ancien");
    const auto limite_de_taille = [&] {
        const rlimit limite{4096, 4096};
        // Writing past this limit raises SIGXFSZ, which kills a process by default. Exit status 0
        // therefore also shows that the save survives the signal and reports the error.
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0) std::_Exit(3);
        Programme& p = Programme_plein();
        const std::string sortie = Sauve(p, gros + "\no\n");
        const bool message =
            sortie == QUESTION_FICHIER + R + "Le graphe n'a pas ete sauvegarde : fichier trop grand pour la limite en vigueur.\n";
        if (!message) std::fputs(sortie.c_str(), stderr);
        // The two names expected are "interdit", from the first half of the test, and gros.txt.
        std::_Exit(message && Contenu_du_fichier(gros) == "ancien" && Nombre_de_noms(dossier.Chemin()) == 2 ? 0 : 1);
    };
    EXPECT_EXIT(limite_de_taille(), ::testing::ExitedWithCode(0), "") << "limite de taille des fichiers (ulimit -f)";
}

// Ctrl-C a un moment quelconque d'une sauvegarde du plus grand graphe : l'ancien fichier
// entier ou le nouveau entier, jamais un temporaire.
TEST(SauvegardePosix, CtrlCPendantLEcriture) {
    Dossier_temporaire dossier;
    const std::string ancien = "3\n0 1 4\n-1\n";
    const std::string nom = dossier.Chemin() + "/g.txt";
    const std::string nouveau = Texte_du_graphe(Programme_plein().m);
    // The fixed seed repeats the same delays on each run, though the point reached by the child
    // still depends on scheduling.
    std::mt19937 hasard(1);
    int interrompus = 0;
    for (int essai = 0; essai < 40; ++essai) {
        // An earlier round may have completed its save, so the old content is put back before the
        // next fork.
        dossier.Ecrit("g.txt", ancien);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            // A child inherits signal dispositions; resetting this one ensures that an ignored
            // SIGINT does not carry over.
            signal(SIGINT, SIG_DFL);
            Sauve(Programme_plein(), nom + "\no\n");
            std::_Exit(0);
        }
        usleep(static_cast<useconds_t>(hasard() % 3000));
        // A child that has already finished stays a zombie until waitpid, so its number cannot yet
        // belong to another process.
        kill(enfant, SIGINT);
        int statut;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        if (WIFSIGNALED(statut)) ++interrompus;
        const std::string contenu = Contenu_du_fichier(nom);
        EXPECT_TRUE(contenu == ancien || contenu == nouveau) << "essai " << essai << " : " << contenu.size() << " octets";
        EXPECT_EQ(Nombre_de_noms(dossier.Chemin()), 1u) << "essai " << essai << " : un temporaire reste";
    }
    // Without this check the test would pass even if all 40 saves finished before their signal.
    EXPECT_GT(interrompus, 0) << "aucun Ctrl-C n'a arrete une sauvegarde";
}

// Le DOT se lit par dot de Graphviz, qui y retrouve exactement les arcs du graphe.
TEST(SauvegardePosix, DotLuParGraphviz) {
    const std::string dot = GRAPHE_DOT;
    if (dot.empty()) GTEST_SKIP() << "Graphviz (dot) absent a la configuration";
    Dossier_temporaire dossier;
    std::vector<Matrice> graphes;
    for (const char* exemple : {"trois_sommets.txt", "sept_sommets.txt", "cent_sommets.txt"}) {
        Programme p;
        // The input holds two answers and then ends, so the main loop has to return at end of
        // input, leaving the loaded graph in p.m.
        std::istringstream in(std::string("c\n") + GRAPHE_EXEMPLES_DOSSIER + "/" + exemple + "\n");
        std::ostringstream out;
        Boucle_principale(p, in, out);
        graphes.push_back(p.m);
    }
    std::mt19937 hasard(5);
    for (int essai = 0; essai < 20; ++essai) {
        // Petits : le dessin d'un grand graphe dense prend des secondes.
        Matrice m = Matrice_vide(1 + static_cast<int>(hasard() % 30));
        // Indices go up to 31 while the graph has at most 30 vertices, so some weights fall
        // outside it and must not show up in the DOT.
        for (int k = 0; k < 60; ++k) m.matrice[hasard() % 32][hasard() % 32] = static_cast<std::int32_t>(hasard()) - 1000;
        graphes.push_back(m);
    }
    int rang = 0;
    for (const Matrice& m : graphes) {
        ++rang;
        const std::string nom = dossier.Ecrit("g.dot", Dot_du_graphe(m, nullptr, -1));
        FILE* lu = popen((dot + " -Tplain '" + nom + "'").c_str(), "r");
        ASSERT_NE(lu, nullptr);
        std::string sortie;
        char morceau[4096];
        // The output is drained before pclose, so dot cannot block on a full pipe while the test
        // waits for it.
        for (std::size_t n; (n = std::fread(morceau, 1, sizeof morceau, lu)) > 0;) sortie.append(morceau, n);
        ASSERT_EQ(pclose(lu), 0) << "graphe " << rang << " : dot refuse le fichier";
        // Multisets keep duplicates: an arc written twice in the DOT makes the comparison fail.
        std::multiset<std::pair<int, int>> lus, attendus;
        std::istringstream lignes(sortie);
        int noeuds = 0;
        for (std::string ligne; std::getline(lignes, ligne);) {
            std::istringstream l(ligne);
            std::string mot;
            int depart, arrivee;
            // A plain line starting "edge 2 7" gives the pair (2, 7); the rest of the line, with
            // the drawing coordinates, is ignored.
            if ((l >> mot) && mot == "edge" && (l >> depart >> arrivee)) lus.insert({depart, arrivee});
            if (mot == "node") ++noeuds;
        }
        // -1 means no arc, and a zero on the diagonal is not expected either: m[3][3] = 0 is left
        // out, while m[3][3] = 5 and m[3][4] = 0 both count.
        for (int i = 0; i < m.nb_sommets; ++i)
            for (int j = 0; j < m.nb_sommets; ++j)
                if (m.matrice[i][j] != -1 && !(i == j && m.matrice[i][j] == 0)) attendus.insert({i, j});
        EXPECT_EQ(lus, attendus) << "graphe " << rang;
        // Counting nodes catches a lost isolated vertex, which the comparison of arcs cannot
        // reveal.
        EXPECT_EQ(noeuds, m.nb_sommets) << "graphe " << rang;
    }
}

}  // namespace
