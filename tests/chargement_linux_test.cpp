// Le chargement d'un fichier qu'un autre processus raccourcit et retablit sans cesse, et
// celui d'un tube nomme : le tube compte ses lignes en lisant, le fichier en se relisant.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "aides.h"
#include "chargement/chargement.h"
#include "dialogue/dialogues.h"
#include "dialogues_attendus.h"
#include "lectures.h"

namespace {

// 100 sommets et des triplets au hasard jusqu'a octets, puis fin.
std::string Gros_texte(std::size_t octets, const std::string& fin) {
    std::mt19937 hasard(39);
    std::string texte = "100\n";
    texte.reserve(octets + 64);
    while (texte.size() < octets)
        texte += std::to_string(hasard() % 100) + " " + std::to_string(hasard() % 100) + " " +
                 std::to_string(hasard() % 100000) + "\n";
    return texte + fin;
}

std::int64_t Lignes(const std::string& texte) {
    return static_cast<std::int64_t>(std::count(texte.begin(), texte.end(), '\n'));
}

// Un processus qui, jusqu'a sa fin, raccourcit le fichier a une longueur au hasard, lui
// rend ses octets, puis le laisse entier un temps au hasard (de l'ordre d'un
// chargement) : un lecteur n'y voit que le texte ou une fin trop tot, jamais d'autres
// octets.
class Raccourcisseur {
public:
    Raccourcisseur(const std::string& nom, const std::string& texte) {
        pid_ = fork();
        if (pid_ != 0) return;
        const int fd = open(nom.c_str(), O_WRONLY | O_CLOEXEC);
        std::minstd_rand hasard(static_cast<unsigned>(getpid()));
        for (;;) {
            const std::size_t coupe = hasard() % texte.size();
            if (fd < 0 || ftruncate(fd, static_cast<off_t>(coupe)) != 0) _exit(1);
            for (std::size_t fait = coupe; fait < texte.size();) {
                const ssize_t n = pwrite(fd, texte.data() + fait, texte.size() - fait, static_cast<off_t>(fait));
                if (n <= 0) _exit(1);
                fait += static_cast<std::size_t>(n);
            }
            usleep(static_cast<useconds_t>(hasard() % 40000));
        }
    }
    ~Raccourcisseur() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Lance() const { return pid_ > 0; }

private:
    pid_t pid_;
};

// Chaque chargement finit par le texte entier ou par un message du chargement : la
// bonne ligne, la fin trop tot, l'erreur de lecture (la relecture qui compte les lignes
// est tombee sur le fichier raccourci) ; le graphe n'est change que par un chargement
// reussi, et alors en entier. Le fichier du banc de chargement (58 Mo), moins sous un
// processeur emule.
TEST(ChargementLinux, FichierRaccourciPendantLeChargement) {
    const std::size_t octets = std::string(GRAPHE_EMULATEUR).empty() ? 58000000 : 4000000;
    const int chargements = 40;
    struct Cas {
        const char* nom;
        std::string fin;
    };
    const Cas cas[] = {{"valide", "-1\n"}, {"faute a la fin", "0 1 x\n"}};
    Dossier_temporaire dossier;
    for (const Cas& c : cas) {
        const std::string texte = Gros_texte(octets, c.fin);
        const std::string nom = dossier.Ecrit("graphe.txt", texte);
        // Le graphe du texte entier, lu avant la course.
        Matrice entier = Matrice_vide(7);
        const Chargement seul = Charge_fichier(nom, entier, Memoire());
        const std::string faute = "ligne " + std::to_string(Lignes(texte)) + ", entier attendu.";
        ASSERT_EQ(seul.raison, c.fin == "-1\n" ? "" : faute) << c.nom;

        std::map<std::string, int> issues;
        {
            Raccourcisseur raccourcisseur(nom, texte);
            ASSERT_TRUE(raccourcisseur.Lance()) << c.nom;
            for (int i = 0; i < chargements; ++i) {
                const Matrice initial = Matrice_vide(7);
                Matrice m = initial;
                const Chargement r = Charge_fichier(nom, m, Memoire());
                ++issues[r.raison];
                if (r.etat == Chargement::charge) {
                    EXPECT_EQ(Difference(entier, m), "") << c.nom << ", chargement " << i;
                    continue;
                }
                EXPECT_TRUE(r.raison == "fin du fichier avant le -1 final." || r.raison == "erreur de lecture du fichier." ||
                            r.raison == faute)
                    << c.nom << ", chargement " << i << " : " << r.raison;
                EXPECT_EQ(Difference(initial, m), "") << c.nom << ", chargement " << i;
            }
        }
        // La course a eu lieu : au moins un chargement a vu le fichier raccourci.
        EXPECT_GT(issues["fin du fichier avant le -1 final."] + issues["erreur de lecture du fichier."], 0) << c.nom;
        std::string vues;
        for (const auto& [raison, n] : issues) vues += " [" + raison + "] " + std::to_string(n);
        std::cout << c.nom << " :" << vues << "\n";
    }
}

// Ecrit texte dans le tube nomme depuis un processus enfant, puis ferme son cote.
pid_t Ecrivain(const std::string& tube, const std::string& texte) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    signal(SIGPIPE, SIG_IGN);
    const int fd = open(tube.c_str(), O_WRONLY | O_CLOEXEC);
    for (std::size_t fait = 0; fd >= 0 && fait < texte.size();) {
        const ssize_t n = write(fd, texte.data() + fait, texte.size() - fait);
        if (n <= 0) break;
        fait += static_cast<std::size_t>(n);
    }
    _exit(0);
}

// Un tube nomme ne se relit pas : ses lignes sont comptees en lisant, et la faute loin
// dans le texte a sa ligne.
TEST(ChargementLinux, TubeNommeLoinDUneFaute) {
    Dossier_temporaire dossier;
    const std::string tube = dossier.Chemin() + "/tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    const std::string texte = Gros_texte(1000000, "0 150 2\n-1\n");
    const pid_t ecrivain = Ecrivain(tube, texte);
    ASSERT_GT(ecrivain, 0);
    Matrice m = Matrice_vide(7);
    const Chargement r = Charge_fichier(tube, m, Memoire());
    waitpid(ecrivain, nullptr, 0);
    EXPECT_EQ(r.raison, "ligne " + std::to_string(Lignes(texte) - 1) + ", sommet 150 hors de 0 a 99.");
}

// Un peripherique de caracteres (ici un terminal, qui rend une ligne par lecture) ne se
// relit pas non plus : une faute apres plusieurs lectures a sa ligne, et non une erreur
// de lecture.
TEST(ChargementLinux, TerminalLuCommeUnTube) {
    const int maitre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(maitre, 0);
    ASSERT_EQ(grantpt(maitre), 0);
    ASSERT_EQ(unlockpt(maitre), 0);
    const std::string esclave = ptsname(maitre);
    // Tenu ouvert : ce qui est ecrit attend la lecture du chargement.
    const int garde = open(esclave.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(garde, 0);
    const std::string texte = "3\n0 1 4\n1 2 7\n2 0 x\n";
    ASSERT_EQ(write(maitre, texte.data(), texte.size()), static_cast<ssize_t>(texte.size()));
    Matrice m = Matrice_vide(3);
    const Chargement r = Charge_fichier(esclave, m, Memoire());
    EXPECT_EQ(r.raison, "ligne 4, entier attendu.");
    close(garde);
    close(maitre);
}

// --complet : un tube nomme charge apres un graphe n'est ouvert qu'une fois (son ecrivain
// parti, une seconde ouverture attendrait sans fin) et donne son graphe seul ; la ligne
// sans triplet est nommee tant que le debut du texte est dans le tampon, et seulement
// alors (la ligne d'une faute loin dans le tube reste juste).
TEST(ChargementLinux, TubeNommeSousComplet) {
    Dossier_temporaire dossier;
    const std::string trois = dossier.Ecrit("trois.txt", "3\n0 1 4\n1 2 7\n-1\n");
    const std::string tube = dossier.Chemin() + "/tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    const std::string loin = Gros_texte(1000000, "0 1\n2 3 4\n");
    struct Cas {
        const char* nom;
        std::string texte;
        std::string apres;  // ce que dit le chargement du tube, puis A
    };
    const Cas cas[] = {
        {"graphe", "2\n1 0 9\n-1\n", Charge_dit(tube, "2 sommets, 1 arc") + ECRAN_MENU_COMPLET + "Graphe de \"" + tube + "\", oriente.\n" + "Nombre de sommets : 2\n  0 1\n0 . .\n1 9 .\n"},
        {"ligne sans triplet au debut", "4\n0 1 4\n1 2\n2 3 1\n-1\n",
         PAS_CHARGE + "\"" + tube + "\", fin du fichier avant le -1 final. La ligne 3 tient 2 nombres, et non des "
                                    "triplets depart arrivee poids : la faute vient sans doute de la.\n" + ECRAN_MENU_COMPLET +
             "Graphe de \"" + trois + "\", oriente.\nNombre de sommets : 3\n  0 1 2\n0 . 4 .\n1 . . 7\n2 . . .\n"},
        {"ligne sans triplet loin", loin,
         PAS_CHARGE + "\"" + tube + "\", fin du fichier avant le -1 final.\n" + ECRAN_MENU_COMPLET +
             "Graphe de \"" + trois + "\", oriente.\nNombre de sommets : 3\n  0 1 2\n0 . 4 .\n1 . . 7\n2 . . .\n"},
    };
    for (const Cas& c : cas) {
        Programme p;
        p.complet = true;
        const pid_t ecrivain = Ecrivain(tube, c.texte);
        ASSERT_GT(ecrivain, 0);
        const Dialogue d = Joue(p, "c\n" + trois + "\nc\n" + tube + "\na\n");
        waitpid(ecrivain, nullptr, 0);
        EXPECT_EQ(d.sortie, ECRAN_MENU_COMPLET + QUESTION_FICHIER + Charge_dit(trois, "3 sommets, 2 arcs") + ECRAN_MENU_COMPLET +
                                QUESTION_FICHIER + c.apres + ECRAN_MENU_COMPLET)
            << c.nom;
    }
}

// --complet : un fichier que le compte ne peut pas lire, ou dans un dossier qu'il ne peut
// pas traverser, est dit tel (root lit tout : le dialogue passe alors au compte 65534,
// dans un processus enfant).
TEST(ChargementLinux, FichierInterditSousComplet) {
    Dossier_temporaire dossier;
    ASSERT_EQ(chmod(dossier.Chemin().c_str(), 0755), 0);
    const std::string ferme = dossier.Ecrit("ferme.txt", "2\n0 1 4\n-1\n");
    ASSERT_EQ(chmod(ferme.c_str(), 0), 0);
    const std::string sous = dossier.Chemin() + "/sous";
    std::filesystem::create_directory(sous);
    const std::string dedans = dossier.Ecrit("sous/g.txt", "2\n0 1 4\n-1\n");
    ASSERT_EQ(chmod(sous.c_str(), 0), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Programme p;
        p.complet = true;
        const Dialogue d = Joue(p, "c\n" + ferme + "\nc\n" + dedans + "\n");
        const std::string attendue =
            ECRAN_MENU_COMPLET + QUESTION_FICHIER + PAS_CHARGE + "la lecture de \"" + ferme +
            "\" est refusee a votre compte (permission).\n" + ECRAN_MENU_COMPLET + QUESTION_FICHIER + PAS_CHARGE +
            "la lecture de \"" + dedans + "\" est refusee a votre compte (permission).\n" + ECRAN_MENU_COMPLET;
        if (d.sortie != attendue) {
            std::fprintf(stderr, "sortie :\n%s\n", d.sortie.c_str());
            _exit(1);
        }
        _exit(0);
    }
    int statut = 0;
    waitpid(enfant, &statut, 0);
    chmod(sous.c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "statut " << statut;
}

// Sous --complet, le flux meme de l'entree standard (un tube par /dev/stdin, un tube
// nomme ouvert une seconde fois) n'est pas lu comme un graphe : les reponses qui le
// suivent iraient avec lui. Un fichier ordinaire donne aussi en entree se lit : il a sa
// propre position. Chaque rangee dans un enfant, l'entree standard remplacee.
TEST(ChargementLinux, EntreeStandardRefusee) {
    Dossier_temporaire dossier;
    const std::string graphe = dossier.Ecrit("g.txt", "2\n0 1 4\n-1\n");
    const std::string tube = dossier.Chemin() + "/tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    const std::string REFUS = " est l'entree standard du programme, d'ou viennent aussi les reponses au menu ; donnez le graphe par un fichier.\n";
    struct Cas {
        const char* nom;
        int (*entree)(const std::string& graphe, const std::string& tube);  // le descripteur a mettre en 0
        std::string fichier, dit;
    };
    const Cas cas[] = {
        {"tube par /dev/stdin",
         [](const std::string&, const std::string&) {
             int t[2];
             if (pipe(t) != 0 || write(t[1], "2\n0 1 4\n-1\n", 11) != 11) return -1;
             close(t[1]);
             return t[0];
         },
         "/dev/stdin", PAS_CHARGE + "\"/dev/stdin\"" + REFUS},
        {"tube nomme ouvert deux fois",
         [](const std::string&, const std::string& t) { return open(t.c_str(), O_RDWR); }, tube,
         PAS_CHARGE + "\"" + tube + "\"" + REFUS},
        {"fichier ordinaire aussi en entree", [](const std::string& g, const std::string&) { return open(g.c_str(), O_RDONLY); },
         graphe, Charge_dit(graphe, "2 sommets, 1 arc")},
    };
    for (const Cas& c : cas) {
        const pid_t enfant = fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            const int fd = c.entree(graphe, tube);
            if (fd < 0 || dup2(fd, 0) != 0) _exit(3);
            // Le tube nomme a un ecrivain (l'entree, ouverte en lecture et ecriture) : s'il
            // etait lu, le chargement attendrait son -1, que l'alarme arrete.
            alarm(20);
            Programme p;
            p.complet = true;
            std::ostringstream out;
            Charge_et_dit(p, c.fichier, out);
            if (out.str() != c.dit) {
                std::fprintf(stderr, "%s : %s\n", c.nom, out.str().c_str());
                _exit(1);
            }
            _exit(0);
        }
        int statut = 0;
        waitpid(enfant, &statut, 0);
        EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << c.nom << " : statut " << statut;
    }
}

}  // namespace
