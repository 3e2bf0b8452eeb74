// La sauvegarde sous POSIX : noms hostiles (liens, flux standard, autres comptes,
// attributs etendus), permissions, dossier interdit, limite de taille des fichiers,
// fichier change pendant la sauvegarde, Ctrl-C pendant l'ecriture ; et le DOT relu par
// Graphviz.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "aides.h"
#include "dialogue/dialogues.h"
#include "dialogue/programme.h"
#include "dialogues_attendus.h"
#include "graphe/format.h"
#include "graphe/representations.h"
#include "sauvegarde/ecriture.h"

namespace {

namespace fs = std::filesystem;

// Marks where the replacement question must appear. NomsHostiles also searches for it in a row's
// expected output, to know whether the prepared answer was taken by that question or went on to
// the menu.
const std::string R = QUESTION_REMPLACER;

// Le dialogue de sauvegarde seul ; rend sa sortie.
std::string Sauve(Programme& p, const std::string& entree) {
    // The dialogue runs without Boucle_principale, so the entry starts with the file name rather
    // than a menu choice, and the output holds no menu screen.
    std::istringstream in(entree);
    std::ostringstream out;
    Dialogue_sauvegarde(p, in, out);
    return out.str();
}

// Le plus grand graphe : 100 sommets, chaque case un arc.
Programme& Programme_plein() {
    static Programme p;
    // The object is static, so callers in one process share it; the size and the weights are set
    // again at each call.
    p.complet = true;
    p.m.nb_sommets = 100;
    // Weights run from 1000000 to 1009999, all distinct and seven digits long: row 2, column 5
    // gives 1000205. As text the graph takes 138007 bytes, far above the 4096 allowed by the size
    // limit test. CtrlCPendantLEcriture rebuilds the same weights, so the two formulas must change
    // together.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) p.m.matrice[i][j] = 1000000 + i * 100 + j;
    return p;
}

// Counts one level only, without . and .. but with names starting with a dot, so a temporary left
// behind raises the count. The iterator throws if the folder does not exist.
std::size_t Nombre_de_noms(const std::string& dossier) {
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(dossier); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

TEST(SauvegardeLinux, LienEtPermissions) {
    Dossier_temporaire dossier;
    // The link's target is relative, so it is resolved from the link's own folder and not from the
    // current one; the message must show the joined path.
    const std::string cible = dossier.Ecrit("cible.txt", "ancien");
    const std::string lien = dossier.Chemin() + "/lien.txt";
    ASSERT_EQ(symlink("cible.txt", lien.c_str()), 0);
    // 0640 is not what a fresh file would get under a mask of 022 (0644), so a replacement that
    // forgot to carry the old permissions over would show here.
    ASSERT_EQ(chmod(cible.c_str(), 0640), 0);
    Programme p;
    p.complet = true;
    EXPECT_EQ(Sauve(p, lien + "\no\n"), QUESTION_FICHIER + R + "Graphe sauvegarde dans \"" + lien +
                                            "\" (au bout de ses liens : \"" + cible + "\"), en texte (que C relit).\n");
    struct stat etat;
    // lstat describes the link itself, while the stat further down follows it to the target: the
    // first proves the link was not replaced, the second reads the mode of the file it leads to.
    ASSERT_EQ(lstat(lien.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISLNK(etat.st_mode)) << "le lien reste un lien";
    EXPECT_EQ(Contenu_du_fichier(cible), TEXTE_DU_GRAPHE_DE_DEPART) << "la cible recoit le graphe";
    ASSERT_EQ(stat(cible.c_str(), &etat), 0);
    // 07777 drops the file type and keeps the permissions together with setuid, setgid and the
    // sticky bit.
    EXPECT_EQ(etat.st_mode & 07777, 0640u) << "les permissions du fichier remplace";

    // Un lien vers un fichier qui n'existe pas encore : le fichier est cree, le lien reste.
    const std::string pendant = dossier.Chemin() + "/pendant.txt";
    // symlink does not check its target, so the link can be made before the folder it goes
    // through.
    ASSERT_EQ(symlink("sous/neuf.txt", pendant.c_str()), 0);
    fs::create_directory(dossier.Chemin() + "/sous");
    // The mask is fixed so that the mode of the new file is known: 0666 without 022 gives 0644. It
    // belongs to the whole process, hence the return to the old value right after the save.
    const mode_t masque = umask(022);
    EXPECT_EQ(Sauve(p, pendant + "\n"), QUESTION_FICHIER + "Graphe sauvegarde dans \"" + pendant +
                                         "\" (au bout de ses liens : \"" + dossier.Chemin() +
                                         "/sous/neuf.txt\"), en texte (que C relit).\n");
    umask(masque);
    ASSERT_EQ(stat((dossier.Chemin() + "/sous/neuf.txt").c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0644u) << "un fichier neuf suit le masque";
    ASSERT_EQ(lstat(pendant.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISLNK(etat.st_mode));
    // The four names are cible.txt, lien.txt, pendant.txt and sous; a temporary left next to them
    // would make five.
    EXPECT_EQ(Nombre_de_noms(dossier.Chemin()), 4u);
    EXPECT_EQ(Nombre_de_noms(dossier.Chemin() + "/sous"), 1u);
}

// Lance f dans un processus enfant (un autre compte, d'autres flux standard n'y changent
// rien pour les autres tests) ; rend ce que f rend, "" si tout va bien.
std::string Dans_un_enfant(const std::function<std::string()>& f) {
    // The child sends its result as text through the pipe, since after fork its memory is no
    // longer shared with the parent. An error of pipe or fork comes back as a non-empty string, so
    // the caller's comparison with "" fails.
    int tube[2];
    if (pipe(tube) != 0) return "pipe";
    const pid_t enfant = fork();
    if (enfant < 0) return "fork";
    if (enfant == 0) {
        close(tube[0]);
        const std::string rendu = f();
        // write may take only part of the text, so the loop goes on from what was accepted. An
        // error ends the child with 2, which the parent reports.
        for (std::size_t ecrits = 0; ecrits < rendu.size();) {
            const ssize_t n = write(tube[1], rendu.data() + ecrits, rendu.size() - ecrits);
            if (n <= 0) std::_Exit(2);
            ecrits += static_cast<std::size_t>(n);
        }
        // _Exit runs neither exit handlers nor static destructors and does not flush the stdio
        // buffers copied by fork; an ordinary return would let the child go on with the remaining
        // tests.
        std::_Exit(0);
    }
    // The parent must give up its own writing end, otherwise read would not see the end of the
    // pipe once the child is gone and would wait without end.
    close(tube[1]);
    std::string rendu;
    char morceau[4096];
    // The pipe is drained before waitpid. In the other order, a child with more text than the pipe
    // holds would block in write while the parent waited for it to end.
    for (ssize_t n; (n = read(tube[0], morceau, sizeof morceau)) > 0;) rendu.append(morceau, static_cast<std::size_t>(n));
    close(tube[0]);
    int statut = 0;
    waitpid(enfant, &statut, 0);
    // A child that dies before writing still gives a non-empty result. The number is the raw
    // status of waitpid: _Exit(2) appears as 512, an end by signal 9 as 9.
    if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) rendu += " (enfant arrete, statut " + std::to_string(statut) + ")";
    return rendu;
}

// Passe au compte donne, ses groupes supplementaires compris.
bool Devient(uid_t compte, gid_t groupe, std::vector<gid_t> groupes = {}) {
    // The order matters: once setuid has left root, the process may no longer change its groups.
    // With the default empty list, setgroups removes the supplementary groups inherited from root,
    // which could otherwise open files meant to be closed to the account.
    return setgroups(groupes.size(), groupes.data()) == 0 && setgid(groupe) == 0 && setuid(compte) == 0;
}

// Les noms commencant par '.' sous dossier : ceux des temporaires de la sauvegarde.
std::string Temporaires(const std::string& dossier) {
    // Gives the paths found, each followed by a space, or "" if there are none, so that a failed
    // comparison names the files left. Subfolders are searched too, but links to folders are not
    // followed.
    std::string trouves;
    for (const auto& e : fs::recursive_directory_iterator(dossier))
        if (e.path().filename().string()[0] == '.') trouves += e.path().string() + " ";
    return trouves;
}

// What a replacement must either keep or change on purpose. The rows of NomsHostiles fill it in
// this order, as in {TEXTE, 65534, 2000, 0640}, so moving a field would silently change their
// meaning. mode holds only the 07777 bits.
struct Etat_de_fichier {
    std::string contenu;
    uid_t compte;
    gid_t groupe;
    mode_t mode;
};

Etat_de_fichier Etat_de(const std::string& nom) {
    // Zeroed first, so a name lstat cannot find gives mode 0, which differs from the modes the
    // rows expect, rather than whatever was on the stack.
    struct stat etat {};
    lstat(nom.c_str(), &etat);
    // The account, group and mode are those of the name itself, even if it is a link, so a file
    // that had become a link would show in its mode.
    return {Contenu_du_fichier(nom), etat.st_uid, etat.st_gid, etat.st_mode & 07777};
}

// "" si le fichier nom est dans l'etat attendu, sinon ce qui differe.
std::string Compare(const std::string& nom, const Etat_de_fichier& attendu) {
    // The differences are joined into one text so that a single failure shows them all. Contents
    // are cut at 40 characters and the mode is printed in decimal: 0644 appears as 420.
    const Etat_de_fichier e = Etat_de(nom);
    std::string ecarts;
    if (e.contenu != attendu.contenu) ecarts += "contenu '" + e.contenu.substr(0, 40) + "' ; ";
    if (e.compte != attendu.compte) ecarts += "compte " + std::to_string(e.compte) + " ; ";
    if (e.groupe != attendu.groupe) ecarts += "groupe " + std::to_string(e.groupe) + " ; ";
    if (e.mode != attendu.mode) ecarts += "mode " + std::to_string(e.mode) + " ; ";
    return ecarts;
}

bool Est_un_lien(const std::string& nom) {
    struct stat etat;
    // A missing name counts as not being a link, so the rows that check with this also notice a
    // link that was removed.
    return lstat(nom.c_str(), &etat) == 0 && S_ISLNK(etat.st_mode);
}

// Une ACL d'acces (format des attributs etendus de Linux) : le compte 65534 y lit et ecrit.
std::string Acl_du_compte_65534() {
    std::string acl;
    // Writes the low byte first whatever the processor, as the attribute's format requires: mot(6,
    // 2) adds the bytes 06 00.
    const auto mot = [&](std::uint32_t v, int octets) {
        for (int i = 0; i < octets; ++i) acl.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    mot(2, 4);  // version
    const std::uint32_t tous = 0xFFFFFFFF;
    // Each entry is a tag, its rights (6 read and write, 4 read, 0 none) and an identifier. Only
    // the second names an account; the others carry the value tous. With the version the attribute
    // is 4 + 5 * 8 = 44 bytes long, and entries must stay in increasing order of tag for the
    // kernel to accept them.
    const std::uint32_t entrees[][3] = {{0x01, 6, tous}, {0x02, 6, 65534}, {0x04, 4, tous}, {0x10, 6, tous}, {0x20, 0, tous}};
    for (const auto& e : entrees) {
        mot(e[0], 2);
        mot(e[1], 2);
        mot(e[2], 4);
    }
    return acl;
}

std::string Attribut(const std::string& nom, const char* attribut) {
    char valeur[4096];
    // lgetxattr reads the attribute of the name itself, without following a link. Any error gives
    // "(absent)", while an attribute that exists but is empty gives "". The length is passed to
    // the string because a value, such as an ACL, can hold zero bytes.
    const ssize_t n = lgetxattr(nom.c_str(), attribut, valeur, sizeof valeur);
    return n < 0 ? "(absent)" : std::string(valeur, static_cast<std::size_t>(n));
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, while Clang answers through __has_feature. That second test
// is nested because a preprocessor without __has_feature could not parse the call on the same line
// as the defined check.
constexpr bool SOUS_SANITIZERS = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool SOUS_SANITIZERS = true;
#else
constexpr bool SOUS_SANITIZERS = false;
#endif
#else
constexpr bool SOUS_SANITIZERS = false;
#endif

// Les liens l0 -> l1 -> ... -> cible.txt, n en tout, dans le dossier d ; rend "l0", ou ""
// si un lien n'a pas pu etre cree.
std::string Chaine_de_liens(const std::string& d, int n) {
    // With n = 3: l0 leads to l1, l1 to l2, and l2 to cible.txt. The target itself is not created,
    // so it exists afterwards only if the save followed the whole chain.
    for (int i = 0; i < n; ++i) {
        const std::string vers = i == n - 1 ? "cible.txt" : "l" + std::to_string(i + 1);
        if (symlink(vers.c_str(), (d + "/l" + std::to_string(i)).c_str()) != 0) return "";
    }
    return "l0";
}

// Chaque sauvegarde hostile passe par le menu entier, dans un processus enfant dont le
// dossier courant est celui du test : la sortie exacte (rien ne fuit au menu), l'etat de
// chaque fichier en jeu, et aucun temporaire ne reste.
TEST(SauvegardeLinux, NomsHostiles) {
    // The last line comes after the final -1, and the graph differs from TEXTE, so an old file
    // left alone cannot be mistaken for a new one.
    const std::string ANCIEN = "3\n0 1 4\n-1\nancien\n";
    const bool root = geteuid() == 0;
    // One situation and what it must give. prepare runs in the parent, then enfant and the
    // dialogue in the child, then verifie in the parent once the child has ended. A null enfant
    // changes nothing. prepare returns "" on failure, or a '?' followed by what was refused;
    // verifie returns "" when the files are as expected.
    struct Cas {
        const char* nom;
        bool root;                                           // un autre compte : root seulement
        std::function<std::string(const std::string&)> prepare;  // rend le nom tape
        std::function<bool()> enfant;                        // avant le dialogue, dans l'enfant
        std::string reponse;                                 // apres le nom
        std::string sortie;                                  // entre la question du nom et le menu
        std::function<std::string(const std::string&)> verifie;
        // Sans descripteur libre, les sanitizers ne lisent plus la carte de la memoire et
        // signalent a tort chaque appel virtuel : la rangee ne se juge pas sous eux.
        bool hors_sanitizers = false;
    };
    Matrice graphe = Matrice_vide(3);
    graphe.matrice[0][1] = 4;
    graphe.matrice[1][2] = 7;
    // The diagonal cells at -1 are written out because a file that leaves them out loads them as
    // 0, as ChargeLeGrapheParLeMenu shows with matrice[2][2]. Without these lines, saving then
    // loading would not give the same matrix.
    const std::string TEXTE = "3\n0 0 -1\n0 1 4\n1 1 -1\n1 2 7\n2 2 -1\n-1\n";
    const std::string journal_long = std::string(100, 'j') + ".log";
    // Gives a function to run later in the child, hence the copy of nom: the parameter no longer
    // exists by then. It opens a name relative to the current folder, so it must come after the
    // chdir into the test's folder.
    const auto sortie_vers = [](const std::string& nom) {
        return [nom] {
            const int fd = open(nom.c_str(), O_WRONLY | O_APPEND);
            return fd >= 0 && dup2(fd, 1) == 1;
        };
    };
    const auto ecrit = [&](const std::string& d, const std::string& nom, mode_t mode, uid_t compte, gid_t groupe) {
        // The stream is a temporary, closed at the end of this statement, so the contents are in
        // the file before its account and mode change. The account must be set by root unless it
        // is already that of the process.
        std::ofstream(d + "/" + nom) << ANCIEN;
        // chown retire setuid et setgid : avant chmod.
        return chown((d + "/" + nom).c_str(), compte, groupe) == 0 && chmod((d + "/" + nom).c_str(), mode) == 0;
    };
    // The fourth text of a row is only what lies between the file name question and the return of
    // the menu; the loop adds the rest. Rows refused early often still hold the answer "o", to
    // show that the refusal came before any question: the menu then receives it.
    const Cas cas[] = {
        {"/dev/stdout vers un journal", false,
         [](const std::string& d) { std::ofstream(d + "/session.log") << "journal\n"; return std::string("/dev/stdout"); },
         sortie_vers("session.log"), "o\n", PAS_SAUVEGARDE + "le nom mene dans /proc, qui decrit le programme en cours (descripteurs, dossier, executable) ; il n'est pas suivi.\n",
         [](const std::string& d) { return Contenu_du_fichier(d + "/session.log") == "journal\n" ? "" : "journal change"; }},
        {"/dev/stdout vers un journal au chemin de plus de 64 octets", false,
         [&](const std::string& d) { std::ofstream(d + "/" + journal_long) << "journal\n"; return std::string("/dev/stdout"); },
         sortie_vers(journal_long), "o\n", PAS_SAUVEGARDE + "le nom mene dans /proc, qui decrit le programme en cours (descripteurs, dossier, executable) ; il n'est pas suivi.\n",
         [&](const std::string& d) {
             // Counting the names as well shows that no second file was created, for instance
             // under a shortened form of the long journal name.
             return Contenu_du_fichier(d + "/" + journal_long) == "journal\n" && Nombre_de_noms(d) == 1 ? "" : "journal change ou nom de trop";
         }},
        {"un fichier de /proc", false, [](const std::string&) { return std::string("/proc/self/environ"); }, nullptr, "o\n",
         PAS_SAUVEGARDE + "le nom mene dans /proc, qui decrit le programme en cours (descripteurs, dossier, executable) ; il n'est pas suivi.\n", [](const std::string&) { return std::string(); }},
        {"le lien de /proc vers le programme", false, [](const std::string&) { return std::string("/proc/self/exe"); }, nullptr,
         "o\n", PAS_SAUVEGARDE + "le nom mene dans /proc, qui decrit le programme en cours (descripteurs, dossier, executable) ; il n'est pas suivi.\n", [](const std::string&) { return std::string(); }},
        {"fichier en lecture seule", false,
         [&](const std::string& d) { return ecrit(d, "g.txt", 0444, geteuid(), getegid()) ? "g.txt" : ""; }, nullptr, "o\n",
         "Le fichier est en lecture seule : il sera remplace quand meme.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, geteuid(), getegid(), 0444}); }},
        {"trois descripteurs au plus (ulimit -n 3)", false, [](const std::string&) { return std::string("neuf.txt"); },
         [] {
             // Descriptors 0, 1 and 2 use up the limit, so each new open fails. The pipe of
             // Dans_un_enfant, opened earlier, stays usable because the limit only concerns new
             // descriptors, and the result still reaches the parent.
             const rlimit limite{3, 3};
             return setrlimit(RLIMIT_NOFILE, &limite) == 0;
         },
         "", PAS_SAUVEGARDE + "trop de fichiers ouverts.\n",
         [](const std::string& d) { return fs::exists(d + "/neuf.txt") ? "fichier cree" : ""; }, true},
        {"la sortie d'erreur par son nom", false,
         [](const std::string& d) { std::ofstream(d + "/erreurs.log") << "journal\n"; return std::string("erreurs.log"); },
         [] {
             // Once dup2 is done, erreurs.log is the file behind descriptor 2, and the save must
             // recognise it from its ordinary name. O_APPEND and the missing O_TRUNC leave the
             // line already written in place.
             const int fd = open("erreurs.log", O_WRONLY | O_APPEND);
             return fd >= 0 && dup2(fd, 2) == 2;
         },
         "o\n", PAS_SAUVEGARDE + "le nom est celui d'une entree ou sortie standard du programme.\n",
         [](const std::string& d) { return Contenu_du_fichier(d + "/erreurs.log") == "journal\n" ? "" : "journal change"; }},
        {"le journal par son nom", false,
         [](const std::string& d) { std::ofstream(d + "/session.log") << "journal\n"; return std::string("session.log"); },
         sortie_vers("session.log"), "o\n", PAS_SAUVEGARDE + "le nom est celui d'une entree ou sortie standard du programme.\n",
         [](const std::string& d) { return Contenu_du_fichier(d + "/session.log") == "journal\n" ? "" : "journal change"; }},
        {"boucle de liens", false,
         [](const std::string& d) {
             // a leads to b and b to a, so no file is ever reached; both must still be links
             // afterwards.
             return symlink("b", (d + "/a").c_str()) == 0 && symlink("a", (d + "/b").c_str()) == 0 ? "a" : "";
         },
         nullptr, "o\n", PAS_SAUVEGARDE + "trop de liens symboliques a suivre (une boucle ?).\n",
         [](const std::string& d) { return Est_un_lien(d + "/a") && Est_un_lien(d + "/b") ? "" : "un lien remplace"; }},
        {"chaine de 45 liens", false,
         [](const std::string& d) {
             // Same chain as Chaine_de_liens with n = 45: l44 is the last link and leads to
             // cible.txt, well past the 40 links that are followed.
             for (int i = 0; i < 45; ++i)
                 if (symlink(i == 44 ? "cible.txt" : ("l" + std::to_string(i + 1)).c_str(), (d + "/l" + std::to_string(i)).c_str()) != 0) return "";
             return "l0";
         },
         nullptr, "", PAS_SAUVEGARDE + "trop de liens symboliques a suivre (une boucle ?).\n",
         [](const std::string& d) { return fs::exists(d + "/cible.txt") ? "cible creee" : ""; }},
        // La limite du systeme (40 liens sous Linux), a un lien pres.
        {"chaine de 41 liens", false, [](const std::string& d) { return Chaine_de_liens(d, 41); }, nullptr, "",
         PAS_SAUVEGARDE + "trop de liens symboliques a suivre (une boucle ?).\n",
         [](const std::string& d) { return fs::exists(d + "/cible.txt") ? "cible creee" : ""; }},
        {"chaine de 40 liens : suivie", false, [](const std::string& d) { return Chaine_de_liens(d, 40); }, nullptr, "",
         "Graphe sauvegarde dans \"l0\" (au bout de ses liens : \"cible.txt\"), en texte (que C relit).\n",
         [&](const std::string& d) { return Contenu_du_fichier(d + "/cible.txt") == TEXTE ? "" : "cible non ecrite"; }},
        {"chaine de 30 liens : suivie", false,
         [](const std::string& d) {
             // l29 is the last of the 30 links. The check looks at it because it is the one next
             // to the target, which a save stopping one step early would replace.
             for (int i = 0; i < 30; ++i)
                 if (symlink(i == 29 ? "cible.txt" : ("l" + std::to_string(i + 1)).c_str(), (d + "/l" + std::to_string(i)).c_str()) != 0) return "";
             return "l0";
         },
         nullptr, "", "Graphe sauvegarde dans \"l0\" (au bout de ses liens : \"cible.txt\"), en texte (que C relit).\n",
         [&](const std::string& d) { return Contenu_du_fichier(d + "/cible.txt") == TEXTE && Est_un_lien(d + "/l29") ? "" : "cible non ecrite"; }},
        {"lien vers un chemin de plus de 256 octets", false,
         [](const std::string& d) {
             // Each folder name stays within the 255 bytes allowed for one name, but the two with
             // their slashes already make 302, so a buffer of 256 could not hold the link's
             // target. The folder d is known only at run time, which is why the expected message
             // writes it as $.
             const std::string loin = d + "/" + std::string(150, 'a') + "/" + std::string(150, 'b');
             fs::create_directories(loin);
             return symlink((loin + "/cible.txt").c_str(), (d + "/lien").c_str()) == 0 ? "lien" : "";
         },
         nullptr, "", "Graphe sauvegarde dans \"lien\" (au bout de ses liens : \"$/" + std::string(150, 'a') + "/" +
                          std::string(150, 'b') + "/cible.txt\"), en texte (que C relit).\n",
         [&](const std::string& d) {
             return Contenu_du_fichier(d + "/" + std::string(150, 'a') + "/" + std::string(150, 'b') + "/cible.txt") == TEXTE &&
                            Est_un_lien(d + "/lien")
                        ? ""
                        : "cible non ecrite";
         }},
        {"tube nomme", false,
         [](const std::string& d) { return mkfifo((d + "/tube").c_str(), 0600) == 0 ? "tube" : ""; }, nullptr, "",
         PAS_SAUVEGARDE + "le nom n'est pas celui d'un fichier ordinaire.\n",
         [](const std::string& d) { return fs::is_fifo(d + "/tube") ? "" : "tube remplace"; }},
        {"deux noms (lien physique)", false,
         [&](const std::string& d) { ecrit(d, "g.txt", 0644, 0, 0); return link((d + "/g.txt").c_str(), (d + "/h.txt").c_str()) == 0 ? "g.txt" : ""; },
         nullptr, "o\n",
         "Le fichier a 2 noms (liens physiques) : seul celui-ci recevra le graphe, les autres garderont l'ancien contenu.\n" + R +
             Sauvegarde_dite("g.txt"),
         [&](const std::string& d) {
             // The new contents take over the name g.txt only, while h.txt still leads to the old
             // file. Writing into the existing file would have changed both.
             return Contenu_du_fichier(d + "/g.txt") == TEXTE && Contenu_du_fichier(d + "/h.txt") == ANCIEN ? "" : "contenus";
         }},
        {"fichier d'un autre compte, par root", true,
         [&](const std::string& d) { return ecrit(d, "g.txt", 0640, 65534, 2000) ? "g.txt" : ""; }, nullptr, "o\n", R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 65534, 2000, 0640}); }},
        // Le compte garde, le groupe non : setgid retire, setuid garde.
        {"fichier setgid d'un groupe etranger, par son compte", true,
         [&](const std::string& d) { return chmod(d.c_str(), 0777) == 0 && ecrit(d, "g.txt", 06755, 1002, 3000) ? "g.txt" : ""; },
         [] { return Devient(1002, 1002); }, "o\n",
         "Le fichier est au groupe 3000 : le fichier neuf sera a votre groupe.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 1002, 1002, 04755}); }},
        {"fichier setuid d'un autre compte, par root", true,
         [&](const std::string& d) { return ecrit(d, "g.txt", 06755, 65534, 65534) ? "g.txt" : ""; }, nullptr, "o\n", R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 65534, 65534, 06755}); }},
        {"fichier setuid de root, par un autre compte", true,
         [&](const std::string& d) { return chmod(d.c_str(), 0777) == 0 && ecrit(d, "g.txt", 06755, 0, 0) ? "g.txt" : ""; },
         [] { return Devient(65534, 65534); }, "o\n",
         "Le fichier est au compte 0 : le fichier neuf sera au votre.\n"
         "Le fichier est au groupe 0 : le fichier neuf sera a votre groupe.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 65534, 65534, 0755}); }},
        // Dans un dossier setgid, le fichier neuf nait au groupe du dossier : la question le
        // dit, ou ne dit rien du groupe quand c'est celui du fichier.
        {"dossier setgid au groupe du fichier, par un autre compte", true,
         [&](const std::string& d) {
             // In a folder with the setgid bit, a new file takes the folder's group, here 2000,
             // even though account 1003 is not in it. The old file has the same group, so the
             // question warns about the account only.
             return chown(d.c_str(), 0, 2000) == 0 && chmod(d.c_str(), 02777) == 0 && ecrit(d, "g.txt", 0664, 1001, 2000) ? "g.txt" : "";
         },
         [] { return Devient(1003, 1003); }, "o\n",
         "Le fichier est au compte 1001 : le fichier neuf sera au votre.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 1003, 2000, 0664}); }},
        {"dossier setgid a un autre groupe, par un autre compte", true,
         [&](const std::string& d) {
             // The folder's group is 3000 and the file's is 2000. Account 1003 belongs to neither
             // and cannot give its new file group 2000, so the file keeps the one received from
             // the folder and the question announces both changes.
             return chown(d.c_str(), 0, 3000) == 0 && chmod(d.c_str(), 02777) == 0 && ecrit(d, "g.txt", 0664, 1001, 2000) ? "g.txt" : "";
         },
         [] { return Devient(1003, 1003); }, "o\n",
         "Le fichier est au compte 1001 : le fichier neuf sera au votre.\n"
         "Le fichier est au groupe 2000 : le fichier neuf sera au groupe 3000 du dossier.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 1003, 3000, 0664}); }},
        {"fichier a capacites, par son compte", true,
         [&](const std::string& d) {
             // VFS_CAP_REVISION_2, effectives : CAP_NET_BIND_SERVICE ; en petit-boutiste,
             // le format du noyau sur tout processeur (un gros-boutiste sous qemu aussi).
             std::string capacites;
             // Five words of four bytes make a value of 20 bytes. The second, 1 << 10 = 1024,
             // comes out as 00 04 00 00.
             for (const std::uint32_t mot : {0x02000001u, 1u << 10, 0u, 0u, 0u})
                 for (int octet = 0; octet < 4; ++octet) capacites.push_back(static_cast<char>((mot >> (8 * octet)) & 0xFF));
             // The attribute is set last because the kernel removes capabilities when a file is
             // written or changes account. The folder is open to all so that account 65534 can
             // create a name in it.
             return chmod(d.c_str(), 0777) == 0 && ecrit(d, "g.txt", 0755, 65534, 65534) &&
                            setxattr((d + "/g.txt").c_str(), "security.capability", capacites.data(), capacites.size(), 0) == 0
                        ? "g.txt"
                        : "";
         },
         [] { return Devient(65534, 65534); }, "o\n",
         "Le fichier a des capacites (security.capability) : le fichier neuf ne les aura pas.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) {
             // The contents, account, group and mode are all kept here, so the loss of the
             // capabilities is the only change, and the one the question announced.
             std::string ecarts = Compare(d + "/g.txt", {TEXTE, 65534, 65534, 0755});
             if (Attribut(d + "/g.txt", "security.capability") != "(absent)") ecarts += "capacites copiees ; ";
             return ecarts;
         }},
        {"fichier d'un collegue du groupe, par un membre", true,
         [&](const std::string& d) {
             // Account 1002 is a member of group 2000 through its supplementary groups, so it can
             // give its file that group, but it cannot give the file to account 1001. Hence one
             // warning and an expected result of 1002, 2000.
             return chmod(d.c_str(), 0777) == 0 && ecrit(d, "g.txt", 0660, 1001, 2000) ? "g.txt" : "";
         },
         [] { return Devient(1002, 1002, {2000}); }, "o\n",
         "Le fichier est au compte 1001 : le fichier neuf sera au votre.\n" + R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) { return Compare(d + "/g.txt", {TEXTE, 1002, 2000, 0660}); }},
        {"ACL et attribut etendu", false,
         [&](const std::string& d) {
             const std::string nom = d + "/g.txt";
             ecrit(d, "g.txt", 0640, geteuid(), getegid());
             const std::string acl = Acl_du_compte_65534();
             // The loop skips the row for this answer, since some file systems refuse such
             // attributes, but counts "?acl" as a failure.
             if (setxattr(nom.c_str(), "user.note", "gardee", 6, 0) != 0) return std::string("?user.note");
             if (root && setxattr(nom.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) return std::string("?acl");
             return std::string("g.txt");
         },
         nullptr, "o\n", R + Sauvegarde_dite("g.txt"),
         [&](const std::string& d) {
             const std::string nom = d + "/g.txt";
             // Once an ACL is set, the group bits of the mode show its mask entry and not the
             // rights of the group. Owner 6, mask 6 and others 0 give 0660 from a file created as
             // 0640; without root no ACL is set and 0640 stays.
             std::string ecarts = Compare(nom, {TEXTE, geteuid(), getegid(), root ? 0660u : 0640u});
             if (Attribut(nom, "user.note") != "gardee") ecarts += "user.note perdu ; ";
             if (root && Attribut(nom, "system.posix_acl_access") != Acl_du_compte_65534()) ecarts += "ACL perdue ; ";
             return ecarts;
         }},
        // Collant mais ouvert en ecriture a son seul proprietaire : la regle ne s'applique pas.
        {"lien d'un autre compte dans un dossier collant non partage, suivi par root", true,
         [](const std::string& d) {
             // The link's target starts from the folder that holds it, so ../cible.txt is
             // d/cible.txt. lchown changes the account of the link itself, where chown would try
             // to follow it to a file that does not exist yet.
             const std::string collant = d + "/collant";
             fs::create_directory(collant);
             if (chmod(collant.c_str(), 01755) != 0) return "";
             const std::string lien = collant + "/lien.txt";
             return symlink("../cible.txt", lien.c_str()) == 0 && lchown(lien.c_str(), 65534, 65534) == 0 ? "collant/lien.txt" : "";
         },
         nullptr, "",
         "Graphe sauvegarde dans \"collant/lien.txt\" (au bout de ses liens : \"collant/../cible.txt\"), en texte (que C relit).\n",
         [&](const std::string& d) { return Contenu_du_fichier(d + "/cible.txt") == TEXTE ? "" : "cible non ecrite"; }},
        {"lien d'un autre compte dans un dossier partage, suivi par root", true,
         [](const std::string& d) {
             // Differs from the row above by the mode: 01777 is sticky and writable by all, where
             // 01755 lets only the owner write. That is enough to turn a link that is followed
             // into one that is refused.
             const std::string partage = d + "/partage";
             fs::create_directory(partage);
             if (chmod(partage.c_str(), 01777) != 0) return "";
             const std::string piege = partage + "/piege.txt";
             return symlink("../victime.txt", piege.c_str()) == 0 && lchown(piege.c_str(), 65534, 65534) == 0 ? "partage/piege.txt" : "";
         },
         nullptr, "", PAS_SAUVEGARDE + "lien symbolique d'un autre compte dans un dossier partage ; il n'est pas suivi.\n",
         [](const std::string& d) { return fs::exists(d + "/victime.txt") ? "victime creee" : ""; }},
        // Le meme lien, mais vers un dossier et au milieu du chemin : ni creation ni
        // remplacement de l'autre cote.
        {"lien d'un autre compte vers un dossier, au milieu du chemin, pour un nom absent", true,
         [](const std::string& d) {
             // The link leads to a folder and the name after it does not exist, so the refusal
             // must come while the path is being walked and not only when its last element is
             // examined.
             fs::create_directory(d + "/coffre");
             fs::create_directory(d + "/partage");
             if (chmod((d + "/partage").c_str(), 01777) != 0) return "";
             const std::string v = d + "/partage/v";
             return symlink("../coffre", v.c_str()) == 0 && lchown(v.c_str(), 65534, 65534) == 0 ? "partage/v/cree.txt" : "";
         },
         nullptr, "", PAS_SAUVEGARDE + "lien symbolique d'un autre compte dans un dossier partage ; il n'est pas suivi.\n",
         [](const std::string& d) { return fs::exists(d + "/coffre/cree.txt") ? "coffre/cree.txt cree" : ""; }},
        {"lien d'un autre compte vers un dossier, au milieu du chemin, pour un fichier existant", true,
         [&](const std::string& d) {
             // coffre must exist before ecrit puts k.txt into it. Finding that file with its old
             // contents, account and mode shows that it was neither replaced nor touched.
             fs::create_directory(d + "/coffre");
             fs::create_directory(d + "/partage");
             if (!ecrit(d, "coffre/k.txt", 0644, geteuid(), getegid()) || chmod((d + "/partage").c_str(), 01777) != 0) return "";
             const std::string v = d + "/partage/v";
             return symlink("../coffre", v.c_str()) == 0 && lchown(v.c_str(), 65534, 65534) == 0 ? "partage/v/k.txt" : "";
         },
         nullptr, "o\n", PAS_SAUVEGARDE + "lien symbolique d'un autre compte dans un dossier partage ; il n'est pas suivi.\n",
         [&](const std::string& d) { return Compare(d + "/coffre/k.txt", {ANCIEN, geteuid(), getegid(), 0644}); }},
        // Un lien du compte au milieu du chemin est suivi ; le message cite le nom tape.
        {"lien du compte vers un dossier, au milieu du chemin", false,
         [](const std::string& d) {
             // The message says nothing of where the path ends here: only a link as the last
             // element adds the part about following links.
             fs::create_directory(d + "/sous");
             return symlink("sous", (d + "/mien").c_str()) == 0 ? "mien/g.txt" : "";
         },
         nullptr, "", Sauvegarde_dite("mien/g.txt"),
         [&](const std::string& d) { return Contenu_du_fichier(d + "/sous/g.txt") == TEXTE && Est_un_lien(d + "/mien") ? "" : "sous/g.txt"; }},
        {"lien absolu puis .. au milieu du chemin", false,
         [](const std::string& d) {
             // l leads to d/a/b, so l/.. is d/a and the file must appear as a/g.txt. Removing
             // "l/.." from the text of the path would give d/g.txt instead, which is not how the
             // system reads it.
             fs::create_directories(d + "/a/b");
             return symlink((d + "/a/b").c_str(), (d + "/l").c_str()) == 0 ? "l/../g.txt" : "";
         },
         nullptr, "", Sauvegarde_dite("l/../g.txt"),
         [&](const std::string& d) { return Contenu_du_fichier(d + "/a/g.txt") == TEXTE ? "" : "a/g.txt non ecrit"; }},
        {"un fichier pris pour un dossier (barre finale)", false,
         [&](const std::string& d) { return ecrit(d, "g.txt", 0644, geteuid(), getegid()) ? "g.txt/" : ""; }, nullptr, "",
         PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) { return Compare(d + "/g.txt", {ANCIEN, geteuid(), getegid(), 0644}); }},
        {"un lien vers un fichier, suivi d'une barre", false,
         [&](const std::string& d) {
             // The barre finale asks for a folder, so the link is followed to g.txt, which is not
             // one, and the file must come through unchanged.
             return ecrit(d, "g.txt", 0644, geteuid(), getegid()) && symlink("g.txt", (d + "/l").c_str()) == 0 ? "l/" : "";
         },
         nullptr, "", PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) { return Compare(d + "/g.txt", {ANCIEN, geteuid(), getegid(), 0644}); }},
        // Un lien dont la cible finit par une barre designe un dossier, comme pour le systeme.
        {"un lien vers un fichier, sa cible finie par une barre", false,
         [&](const std::string& d) {
             // Here the slash is in the link's target and not in the typed name: the requirement
             // of a folder has to survive the passage from the link to what it leads to.
             return ecrit(d, "g.txt", 0644, geteuid(), getegid()) && symlink("g.txt/", (d + "/l").c_str()) == 0 ? "l" : "";
         },
         nullptr, "", PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) { return Compare(d + "/g.txt", {ANCIEN, geteuid(), getegid(), 0644}) + (Est_un_lien(d + "/l") ? "" : "lien remplace"); }},
        {"un lien vers un absent, sa cible finie par une barre", false,
         [](const std::string& d) { return symlink("neuf/", (d + "/l").c_str()) == 0 ? "l" : ""; }, nullptr, "",
         PAS_SAUVEGARDE + "dossier introuvable.\n",
         [](const std::string& d) { return fs::exists(d + "/neuf") || !Est_un_lien(d + "/l") ? "neuf cree ou lien remplace" : ""; }},
        // Dans un dossier partage, le lien de son proprietaire est suivi, comme le noyau le fait.
        {"lien du proprietaire d'un dossier partage, suivi par root", true,
         [](const std::string& d) {
             // The folder and the link have the same owner, 65534, which is the only difference
             // from the refused link of partage/piege.txt. Root belongs to neither and still has
             // the link followed.
             const std::string partage = d + "/partage";
             fs::create_directory(partage);
             if (chown(partage.c_str(), 65534, 65534) != 0 || chmod(partage.c_str(), 01777) != 0) return "";
             const std::string lien = partage + "/lien.txt";
             return symlink("../cible.txt", lien.c_str()) == 0 && lchown(lien.c_str(), 65534, 65534) == 0 ? "partage/lien.txt" : "";
         },
         nullptr, "",
         "Graphe sauvegarde dans \"partage/lien.txt\" (au bout de ses liens : \"partage/../cible.txt\"), en texte (que C relit).\n",
         [&](const std::string& d) { return Contenu_du_fichier(d + "/cible.txt") == TEXTE ? "" : "cible non ecrite"; }},
        // Un element du milieu qui n'est pas un dossier ne devient jamais la destination :
        // refuse avant toute question, le fichier (ou le tube) intact, rien de cree.
        {"un fichier au milieu du chemin", false,
         [&](const std::string& d) { return ecrit(d, "victime.txt", 0644, geteuid(), getegid()) ? "victime.txt/x" : ""; },
         nullptr, "o\n", PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) { return Compare(d + "/victime.txt", {ANCIEN, geteuid(), getegid(), 0644}) + (Nombre_de_noms(d) == 1 ? "" : "nom de trop"); }},
        {"un fichier au milieu du chemin, en DOT", false,
         [&](const std::string& d) { return ecrit(d, "victime.txt", 0644, geteuid(), getegid()) ? "victime.txt/x.dot" : ""; },
         nullptr, "o\n", PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) { return Compare(d + "/victime.txt", {ANCIEN, geteuid(), getegid(), 0644}) + (Nombre_de_noms(d) == 1 ? "" : "nom de trop"); }},
        {"un fichier au milieu d'un chemin plus long", false,
         [&](const std::string& d) { return ecrit(d, "victime.txt", 0644, geteuid(), getegid()) ? "victime.txt/neuf/y.txt" : ""; },
         nullptr, "o\n", PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) { return Compare(d + "/victime.txt", {ANCIEN, geteuid(), getegid(), 0644}) + (Nombre_de_noms(d) == 1 ? "" : "nom de trop"); }},
        {"un lien vers un fichier, au milieu du chemin", false,
         [&](const std::string& d) {
             // The element in the middle is a link, so its type must be judged after following it:
             // lv leads to a file, and x cannot be inside it. The link must remain as well.
             return ecrit(d, "victime.txt", 0644, geteuid(), getegid()) && symlink("victime.txt", (d + "/lv").c_str()) == 0 ? "lv/x" : "";
         },
         nullptr, "o\n", PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [&](const std::string& d) {
             return Compare(d + "/victime.txt", {ANCIEN, geteuid(), getegid(), 0644}) + (Est_un_lien(d + "/lv") ? "" : "lien remplace");
         }},
        {"un tube nomme au milieu du chemin", false,
         [](const std::string& d) { return mkfifo((d + "/vf").c_str(), 0600) == 0 ? "vf/x" : ""; }, nullptr, "",
         PAS_SAUVEGARDE + "un element du chemin n'est pas un dossier.\n",
         [](const std::string& d) { return fs::is_fifo(d + "/vf") && Nombre_de_noms(d) == 1 ? "" : "tube remplace"; }},
        {"un dossier absent au milieu du chemin", false, [](const std::string&) { return std::string("absent/g.txt"); },
         nullptr, "", PAS_SAUVEGARDE + "dossier introuvable.\n", [](const std::string&) { return std::string(); }},
    };
    for (const Cas& c : cas) {
        if (c.root && !root) {
            // The row is skipped with a message and continue, because GTEST_SKIP would leave the
            // whole test and lose the rows that follow.
            std::printf("saute : %s (un autre compte : root seulement)\n", c.nom);
            continue;
        }
        if (c.hors_sanitizers && SOUS_SANITIZERS) {
            std::printf("saute : %s (sous les sanitizers)\n", c.nom);
            continue;
        }
        // A new folder for each row, so that files, modes and links of one row cannot change the
        // result of another.
        Dossier_temporaire dossier;
        const std::string d = dossier.Chemin();
        const std::string nom = c.prepare(d);
        if (nom.empty() || nom[0] == '?') {
            if (nom == "?user.note") {
                std::printf("saute : %s (attributs etendus refuses par ce systeme de fichiers)\n", c.nom);
                continue;
            }
            ADD_FAILURE() << c.nom << " : preparation " << nom;
            continue;
        }
        // The references captured stay valid in the child, which has its own copy of the parent's
        // memory. What it changes there is lost at its end; only the returned text and the files
        // remain.
        const std::string rendu = Dans_un_enfant([&]() -> std::string {
            // chdir comes first because the enfant functions open their files by relative names,
            // and it is done before any change of account. An empty std::function throws when
            // called, hence the test before the call.
            if (chdir(d.c_str()) != 0 || (c.enfant && !c.enfant())) return "preparation de l'enfant";
            Programme p;
            // With complet set, the menu shown is ECRAN_MENU_COMPLET and the choice s asks for a
            // file name; in the tests of programme_test.cpp, which leave it alone, s asks for a
            // vertex.
            p.complet = true;
            p.graphe_charge = true;
            p.m = graphe;
            const Dialogue dialogue = Joue(p, "s\n" + nom + "\n" + c.reponse);
            // $ : le dossier du test.
            std::string sortie = c.sortie;
            // Replaces the first $ only, so a row's expected text can name the test's folder once.
            if (sortie.find('$') != std::string::npos) sortie.replace(sortie.find('$'), 1, d);
            // Refuse avant la question, la reponse preparee arrive au menu, qui la refuse.
            const bool au_menu = !c.reponse.empty() && sortie.find(R) == std::string::npos;
            // Example: for the loop of links, the expected text has no replacement question, so
            // "o" is read by the menu after its second screen and CHOIX_INCONNU must follow. A row
            // without an answer ends at that screen.
            const std::string attendu = ECRAN_MENU_COMPLET + QUESTION_FICHIER + sortie + ECRAN_MENU_COMPLET + (au_menu ? CHOIX_INCONNU : "");
            return dialogue.sortie == attendu ? "" : "sortie :\n" + dialogue.sortie.substr(ECRAN_MENU_COMPLET.size());
        });
        EXPECT_EQ(rendu, "") << c.nom;
        // Checked in the parent after the child has ended, with the account of the test process,
        // which a change of account in the child does not affect.
        EXPECT_EQ(c.verifie(d), "") << c.nom;
        EXPECT_EQ(Temporaires(d), "") << c.nom;
    }
}

// Le dossier du chemin change pour un lien entre la question et l'ecriture : la
// sauvegarde se fait dans le dossier verifie, ou qu'il soit alle, et jamais au bout du
// lien. Un fichier neuf comme un fichier confirme.
TEST(SauvegardeLinux, DossierDuCheminEchangeApresLaQuestion) {
    // Both cases go through the same exchange, because a new name and a confirmed replacement
    // could reach the folder in different ways.
    for (const bool existant : {false, true}) {
        const std::string rangee = existant ? "fichier confirme" : "nom absent";
        Dossier_temporaire dossier;
        const std::string d = dossier.Chemin();
        fs::create_directory(d + "/a");
        fs::create_directory(d + "/ailleurs");
        if (existant) std::ofstream(d + "/a/g.txt") << "ancien";
        // Everything known about the path is settled here, before the exchange. The later write
        // receives this object and not the name, so it can hold on to the folder that was
        // examined.
        const Destination destination = Destination_du_nom(d + "/a/g.txt");
        ASSERT_EQ(destination.etat, existant ? Destination::fichier : Destination::absent) << rangee;
        // The folder examined becomes vu, and the name a now leads to ailleurs. Walking the path a
        // second time would end in ailleurs, whereas the graph must be in vu, with no temporary
        // beside it.
        fs::rename(d + "/a", d + "/vu");
        ASSERT_EQ(symlink("ailleurs", (d + "/a").c_str()), 0) << rangee;
        EXPECT_EQ(Raison_de_l_echec(Ecrit_en_entier(destination, "graphe")), "") << rangee;
        EXPECT_EQ(Contenu_du_fichier(d + "/vu/g.txt"), "graphe") << rangee;
        EXPECT_FALSE(fs::exists(d + "/ailleurs/g.txt")) << rangee << " : ecrit au bout du lien";
        EXPECT_EQ(Temporaires(d + "/vu"), "") << rangee;
    }
}

// Un fichier neuf nait comme celui d'un shell : sous l'ACL par defaut d'un dossier, ses
// droits sont ceux de l'ACL (le compte 65534 y ecrit), pas reduits par le masque ; sans
// ACL, 0666 moins le masque du compte.
TEST(SauvegardeLinux, FichierNeufCommeAuShell) {
    Dossier_temporaire dossier;
    const std::string acl = Acl_du_compte_65534();
    const std::string sous = dossier.Chemin() + "/acl";
    fs::create_directory(sous);
    // Under this mask 0666 becomes 0640, without any right to write for the group. The same mask
    // stays in force for the second save, where the default ACL must make it irrelevant.
    const mode_t masque = umask(027);
    Programme p;
    p.complet = true;
    EXPECT_EQ(Sauve(p, dossier.Chemin() + "/simple.txt\n"), QUESTION_FICHIER + Sauvegarde_dite(dossier.Chemin() + "/simple.txt"));
    struct stat etat;
    ASSERT_EQ(stat((dossier.Chemin() + "/simple.txt").c_str(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 07777, 0640u) << "0666 moins le masque 027";
    if (setxattr(sous.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
        // GTEST_SKIP leaves the function at once, so the mask of the process has to be put back
        // before it.
        umask(masque);
        GTEST_SKIP() << "ACL par defaut refusee par ce systeme de fichiers (errno " << errno << ")";
    }
    EXPECT_EQ(Sauve(p, sous + "/neuf.txt\n"), QUESTION_FICHIER + Sauvegarde_dite(sous + "/neuf.txt"));
    umask(masque);
    // A file created with 0666 keeps from the default ACL the rights that are also in 0666. Owner
    // 6, mask 6 and others 0 lose nothing, so the bytes must be identical; with the mask 027
    // applied, the mask entry would have dropped to 4.
    EXPECT_EQ(Attribut(sous + "/neuf.txt", "system.posix_acl_access"), acl) << "l'ACL par defaut, masque rw- compris";
}

// Le plus long nom qu'une reponse porte (254 octets) se sauvegarde : le temporaire aussi
// tient dans la limite d'un nom.
TEST(SauvegardeLinux, NomLePlusLong) {
    Dossier_temporaire dossier;
    const fs::path avant = fs::current_path();
    // The name is typed alone, since a full path in front of it would go past what an answer
    // holds. The current folder belongs to the whole process and is put back at the end.
    fs::current_path(dossier.Chemin());
    // 250 + 4 = 254 bytes, one less than the 255 Linux allows for a name: a temporary made by
    // adding a suffix to this name would not fit.
    const std::string nom = std::string(250, 'g') + ".txt";
    Programme p;
    p.complet = true;
    EXPECT_EQ(Sauve(p, nom + "\n"), QUESTION_FICHIER + Sauvegarde_dite(nom));
    EXPECT_EQ(Contenu_du_fichier(nom), TEXTE_DU_GRAPHE_DE_DEPART);
    EXPECT_EQ(Nombre_de_noms("."), 1u);
    fs::current_path(avant);
}

// Dans un processus a part : un compte sans droits (root ecrit partout), ou une limite de
// taille des fichiers, n'y changent rien pour les autres tests.
TEST(SauvegardeLinux, DossierInterditEtLimiteDeTaille) {
    Dossier_temporaire dossier;
    // The child may become account 65534, which must be able to go through this folder to reach
    // interdit.
    ASSERT_EQ(chmod(dossier.Chemin().c_str(), 0755), 0);
    const std::string interdit = dossier.Chemin() + "/interdit";
    fs::create_directory(interdit);
    const std::string dedans = interdit + "/g.txt";
    std::ofstream(dedans) << "ancien";
    // Done after g.txt is written, because an ordinary account could no longer create it here. The
    // file itself is then opened to all: the refusal expected can come only from the folder, where
    // a replacement needs to create and rename a name.
    ASSERT_EQ(chmod(interdit.c_str(), 0555), 0);
    ASSERT_EQ(chmod(dedans.c_str(), 0666), 0);
    const auto dossier_interdit = [&] {
        const bool root = geteuid() == 0;
        // Root would ignore the folder's mode, so the child gives up its rights, group first while
        // it still may. Code 3 tells a failed preparation from a failed check, which gives 1.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(3);
        Programme& p = Programme_plein();
        // Le fichier de root n'est pas au compte qui le remplacerait : la question le dit.
        const std::string previent = root ? "Le fichier est au compte 0 : le fichier neuf sera au votre.\n"
                                            "Le fichier est au groupe 0 : le fichier neuf sera a votre groupe.\n"
                                          : "";
        const bool message = Sauve(p, dedans + "\no\n") ==
                             QUESTION_FICHIER + previent + R + "Le graphe n'a pas ete sauvegarde : permission refusee.\n";
        std::_Exit(message && Contenu_du_fichier(dedans) == "ancien" && Nombre_de_noms(interdit) == 1 ? 0 : 1);
    };
    // EXPECT_EXIT runs the function in a child process, so the change of account ends with it.
    EXPECT_EXIT(dossier_interdit(), ::testing::ExitedWithCode(0), "") << "dossier en lecture seule";

    const std::string gros = dossier.Ecrit("gros.txt", "ancien");
    const auto limite_de_taille = [&] {
        // The limit is 4096 bytes for a text of 138007, so the write stops partway. The system
        // also sends SIGXFSZ, which ends a process by default: the expected exit with 0 shows that
        // the save got past the signal and reported the error.
        const rlimit limite{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limite) != 0) std::_Exit(3);
        Programme& p = Programme_plein();
        const std::string sortie = Sauve(p, gros + "\no\n");
        const bool message =
            sortie == QUESTION_FICHIER + R + "Le graphe n'a pas ete sauvegarde : fichier trop grand pour la limite en vigueur.\n";
        if (!message) std::fputs(sortie.c_str(), stderr);
        // The two names are interdit and gros.txt, so the partly written temporary must be gone.
        std::_Exit(message && Contenu_du_fichier(gros) == "ancien" && Nombre_de_noms(dossier.Chemin()) == 2 ? 0 : 1);
    };
    EXPECT_EXIT(limite_de_taille(), ::testing::ExitedWithCode(0), "") << "limite de taille des fichiers (ulimit -f)";
}

// Ctrl-C a un moment quelconque d'une sauvegarde du plus grand graphe : l'ancien fichier
// entier ou le nouveau entier, jamais un temporaire.
TEST(SauvegardeLinux, CtrlCPendantLEcriture) {
    Dossier_temporaire dossier;
    const std::string ancien = "3\n0 1 4\n-1\n";
    const std::string nom = dossier.Chemin() + "/g.txt";
    // Le texte du plus grand graphe, ecrit ici : un triplet par case, ligne apres ligne.
    std::string nouveau = "100\n";
    // Built without the functions of the program, so that a fault in the saved text cannot also be
    // in the text it is compared with.
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j)
            nouveau += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(1000000 + i * 100 + j) + "\n";
    nouveau += "-1\n";
    // The fixed seed gives the same delays at each run, but where a save is cut still depends on
    // the speed of the machine.
    std::mt19937 hasard(1);
    int interrompus = 0;
    for (int essai = 0; essai < 40; ++essai) {
        // The old file is put back each time, since an earlier attempt may have completed its
        // replacement.
        dossier.Ecrit("g.txt", ancien);
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            // A child inherits an ignored SIGINT, for instance when the tests were started in the
            // background by a shell; without this line the signal could then have no effect.
            signal(SIGINT, SIG_DFL);
            Sauve(Programme_plein(), nom + "\no\n");
            std::_Exit(0);
        }
        // Waits from 0 to 2999 microseconds, so that the signal can arrive before, during or after
        // the write.
        usleep(static_cast<useconds_t>(hasard() % 3000));
        // If the child has already finished, its number stays reserved until waitpid, so the
        // signal cannot reach another process.
        kill(enfant, SIGINT);
        int statut;
        ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
        // Counts only the children ended by the signal; one that finished its save first exits
        // with 0. Since at least one of the 40 must be counted, the test cannot pass without
        // having interrupted anything.
        if (WIFSIGNALED(statut)) ++interrompus;
        const std::string contenu = Contenu_du_fichier(nom);
        EXPECT_TRUE(contenu == ancien || contenu == nouveau) << "essai " << essai << " : " << contenu.size() << " octets";
        EXPECT_EQ(Nombre_de_noms(dossier.Chemin()), 1u) << "essai " << essai << " : un temporaire reste";
    }
    EXPECT_GT(interrompus, 0) << "aucun Ctrl-C n'a arrete une sauvegarde";
}

// Ce que la commande ecrit sur sa sortie, et son statut.
std::string Sortie_de(const std::string& commande, int& statut) {
    // The command goes through the shell, which is why the callers put quotes around the file
    // name. Only standard output is read; messages on standard error go where those of the test
    // go.
    FILE* lu = popen(commande.c_str(), "r");
    if (!lu) {
        statut = -1;
        return "";
    }
    std::string sortie;
    char morceau[4096];
    for (std::size_t n; (n = std::fread(morceau, 1, sizeof morceau, lu)) > 0;) sortie.append(morceau, n);
    // pclose also waits for the command to end. The status is the raw one, as from waitpid: 0
    // means a normal end with 0, and a command the shell does not find gives 127 * 256 = 32512.
    statut = pclose(lu);
    return sortie;
}

// Le DOT sauvegarde, tel que Graphviz le lit : dot -Tplain y retrouve exactement les arcs
// et leurs poids ; apres L, les arcs en couleur sont exactement ceux des chemins ecrits,
// chaque sommet porte la distance de L ; dijkstra de Graphviz, qui lit len, trouve les
// distances de L.
TEST(SauvegardeLinux, DotLuParGraphviz) {
    const std::string dot = GRAPHE_DOT, dijkstra = GRAPHE_DIJKSTRA;
    if (dot.empty()) GTEST_SKIP() << "Graphviz (dot et dijkstra) absent a la configuration";
    Dossier_temporaire dossier;
    std::vector<Matrice> graphes;
    for (const char* exemple : {"trois_sommets.txt", "sept_sommets.txt", "cent_sommets.txt"}) {
        Programme p;
        std::istringstream in(std::string("c\n") + GRAPHE_EXEMPLES_DOSSIER + "/" + exemple + "\n");
        std::ostringstream out;
        // The example is loaded by the menu itself, and the loop stops at the end of the input.
        // The matrix is then copied, as p lasts only for this turn.
        Boucle_principale(p, in, out);
        graphes.push_back(p.m);
    }
    std::mt19937 hasard(5);
    for (int essai = 0; essai < 20; ++essai) {
        // Petits : le dessin d'un grand graphe dense prend des secondes.
        Matrice m = Matrice_vide(1 + static_cast<int>(hasard() % 30));
        // Even attempts draw weights from 0 to 1999999999, so that L applies to them; odd ones
        // also draw negative weights. Indices go up to 31 while the graph has at most 30 vertices,
        // so some arcs fall outside it and must not appear in the DOT.
        const bool positifs = essai % 2 == 0;
        for (int k = 0; k < 60; ++k)
            m.matrice[hasard() % 32][hasard() % 32] =
                positifs ? static_cast<std::int32_t>(hasard() % 2000000000) : static_cast<std::int32_t>(hasard()) - 1000;
        graphes.push_back(m);
    }
    int rang = 0;
    for (const Matrice& m : graphes) {
        ++rang;
        int depart, arrivee;
        // L is asked only of a graph with at least one vertex and no negative arc. The vertex
        // check comes first and also protects the remainder by nb_sommets below from a division by
        // zero.
        const bool avec_l = m.nb_sommets > 0 && !Arc_de_poids_negatif(m, depart, arrivee);
        static Chemins chemins;
        static Dijkstra dij;
        if (avec_l) Plus_courts_chemins(m, rang % m.nb_sommets, chemins, dij);
        // The remainder keeps the source within the graph and varies it from one graph to the
        // next: graph 4 with 3 vertices starts from vertex 1. Without L, -1 goes with the null
        // pointer.
        const int source = avec_l ? rang % m.nb_sommets : -1;
        const std::string nom = dossier.Ecrit("g.dot", Dot_du_graphe(m, Sommets{}, avec_l ? &chemins : nullptr, source));
        int statut;
        const std::string plain = Sortie_de(dot + " -Tplain '" + nom + "'", statut);
        ASSERT_EQ(statut, 0) << "graphe " << rang << " : dot refuse le fichier";
        // edge depart arrivee n x1 y1 ... xn yn etiquette x y style couleur ; node nom x y l h
        // etiquette style forme couleur remplissage.
        std::multiset<std::tuple<int, int, std::string>> lus, attendus;
        // Pairs are enough for the colours, whereas lus and attendus are multisets so that an arc
        // written twice in the DOT is noticed.
        std::set<std::pair<int, int>> colores, des_chemins;
        std::map<int, std::string> etiquettes, distances;
        std::istringstream lignes(plain);
        for (std::string ligne; std::getline(lignes, ligne);) {
            std::istringstream l(ligne);
            std::string mot;
            l >> mot;
            if (mot == "edge") {
                int a, b, n;
                l >> a >> b >> n;
                double x;
                // The number of points varies from one arc to another, so their coordinates are
                // read and dropped: n = 4 means eight numbers before the label. Reading one too
                // few would put a coordinate in place of the label.
                for (int k = 0; k < 2 * n; ++k) l >> x;
                std::string etiquette, style, couleur;
                // The two reads into x skip the position of the label, which lies between its text
                // and the style.
                l >> etiquette >> x >> x >> style >> couleur;
                lus.insert({a, b, etiquette});
                if (couleur == "blue") colores.insert({a, b});
            } else if (mot == "node") {
                int v;
                double x;
                std::string etiquette;
                // Skips the position, width and height. The label contains no blank, even with a
                // distance, because its line break is written as a backslash followed by n, so one
                // read takes it whole.
                l >> v >> x >> x >> x >> x >> etiquette;
                etiquettes[v] = etiquette;
            }
        }
        // -1 means no arc, and a 0 on the diagonal is only the distance of a vertex to itself, so
        // neither is drawn. A loop with another weight is an arc like the others, and so is a
        // weight of 0 between two different vertices.
        for (int i = 0; i < m.nb_sommets; ++i)
            for (int j = 0; j < m.nb_sommets; ++j)
                if (m.matrice[i][j] != -1 && !(i == j && m.matrice[i][j] == 0))
                    attendus.insert({i, j, std::to_string(m.matrice[i][j])});
        EXPECT_EQ(lus, attendus) << "graphe " << rang;
        EXPECT_EQ(static_cast<int>(etiquettes.size()), std::max(0, m.nb_sommets)) << "graphe " << rang;
        if (!avec_l) {
            // Without L there is no path to show, so a single blue arc is an error, and the
            // comparisons of distances below do not apply.
            EXPECT_TRUE(colores.empty()) << "graphe " << rang;
            continue;
        }
        for (int v = 0; v < m.nb_sommets; ++v) {
            // Each vertex reached, apart from the source, brings the one arc by which its path
            // arrives. If 2 is reached through 1 and 1 from source 0, the set is {0, 1} and {1,
            // 2}. A negative distance marks a vertex that is not reached.
            if (v != source && chemins.distance[v] >= 0) des_chemins.insert({chemins.precedent[v], v});
            // The quotes are part of what plain prints around such a label: vertex 3 at distance
            // 20 must give "3\nd=20", with the backslash and the n as two characters, and a vertex
            // not reached ends in d=-.
            const std::string attendue = "\"" + std::to_string(v) + "\\nd=" +
                                         (chemins.distance[v] >= 0 ? std::to_string(chemins.distance[v]) : "-") + "\"";
            EXPECT_EQ(etiquettes[v], attendue) << "graphe " << rang << ", sommet " << v;
            // dijkstra prints three decimals, so 20 becomes 20.000. Vertices not reached are left
            // out of the map, as they must be from the lines read.
            if (chemins.distance[v] >= 0) distances[v] = std::to_string(chemins.distance[v]) + ".000";
        }
        EXPECT_EQ(colores, des_chemins) << "graphe " << rang << " : les arcs colores sont ceux des chemins";
        // dijkstra -d : chaque sommet atteint recoit dist ; les autres, rien.
        const std::string calcule = Sortie_de(dijkstra + " -d " + std::to_string(source) + " '" + nom + "'", statut);
        ASSERT_EQ(statut, 0) << "graphe " << rang << " : dijkstra refuse le fichier";
        std::map<int, std::string> lues;
        std::istringstream noeuds(calcule);
        // Une ligne "\t3\t[dist=20.000," par sommet atteint.
        for (std::string ligne; std::getline(noeuds, ligne);) {
            const std::size_t dist = ligne.find("[dist=");
            if (dist == std::string::npos) continue;
            std::istringstream sommet(ligne.substr(0, dist));
            int v;
            // A line whose text before the bracket does not start with a number is not that of a
            // vertex and is passed over.
            if (!(sommet >> v)) continue;
            const std::size_t debut = dist + 6;
            // Keeps the digits and the point up to the first other character, such as the comma in
            // 20.000,. If the line ends there, the length computed is larger than what remains and
            // substr stops at the end.
            lues[v] = ligne.substr(debut, ligne.find_first_not_of("0123456789.", debut) - debut);
        }
        EXPECT_EQ(lues, distances) << "graphe " << rang << " : dijkstra de Graphviz face a L";
    }
}

}  // namespace
