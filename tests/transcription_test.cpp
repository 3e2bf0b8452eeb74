// Le programme construit, lance sur une entree scriptee : toute la sortie et le statut.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "outils.h"

namespace {

using Horloge = std::chrono::steady_clock;

const std::string M = ECRAN_MENU;
const std::string F = QUESTION_FICHIER;
const std::string S = QUESTION_SOMMET;

// graphe lance dans un dossier avec ses arguments, ses entree et sortie standard sur des
// tubes, sa sortie d'erreur dans le fichier erreur-standard du dossier. Toute attente
// est bornee : au-dela du delai, le processus est tue.
class Graphe {
public:
    explicit Graphe(const std::string& dossier, const std::vector<std::string>& arguments = {})
        : limite_(Horloge::now() + std::chrono::seconds(10)), erreur_(dossier + "/erreur-standard") {
        signal(SIGPIPE, SIG_IGN);
        std::vector<char*> argv{const_cast<char*>("graphe")};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int entree[2], sortie[2];
        if (pipe(entree) != 0 || pipe(sortie) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            const int erreur = open(erreur_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(entree[0], 0);
            dup2(sortie[1], 1);
            dup2(erreur, 2);
            close(entree[0]), close(entree[1]), close(sortie[0]), close(sortie[1]), close(erreur);
            if (chdir(dossier.c_str()) == 0) execv(GRAPHE_CHEMIN, argv.data());
            _exit(127);
        }
        close(entree[0]);
        close(sortie[1]);
        entree_ = entree[1];
        sortie_ = sortie[0];
    }
    ~Graphe() {
        FermeEntree();
        close(sortie_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Ecrit(const std::string& texte) {
        ASSERT_EQ(write(entree_, texte.data(), texte.size()), static_cast<ssize_t>(texte.size()));
    }
    void FermeEntree() {
        if (entree_ >= 0) close(entree_);
        entree_ = -1;
    }

    // Lit jusqu'a ce que la sortie recue se termine par fin ; faux si elle s'arrete avant.
    bool Attend(const std::string& fin) {
        while (!Finit_par(fin))
            if (!Lit()) return false;
        return true;
    }

    // Lit jusqu'a la fin de la sortie puis attend la fin du processus ; rend son statut.
    int Termine() {
        while (Lit()) {
        }
        int statut = 0;
        while (waitpid(pid_, &statut, WNOHANG) == 0) {
            if (Horloge::now() > limite_) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = -1;
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
    }

    std::string sortie;

    // Ce que le programme a ecrit sur sa sortie d'erreur.
    std::string Erreur() const {
        std::ifstream fichier(erreur_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(fichier), {});
    }

private:
    bool Finit_par(const std::string& fin) const {
        return sortie.size() >= fin.size() && sortie.compare(sortie.size() - fin.size(), fin.size(), fin) == 0;
    }

    // Un morceau de sortie ; faux a la fin du flux ou au-dela du delai.
    bool Lit() {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite_ - Horloge::now());
        pollfd attente{sortie_, POLLIN, 0};
        if (reste.count() <= 0 || poll(&attente, 1, static_cast<int>(reste.count())) <= 0) {
            ADD_FAILURE() << "delai depasse ; sortie recue :\n" << sortie;
            return false;
        }
        char morceau[4096];
        const ssize_t lus = read(sortie_, morceau, sizeof morceau);
        if (lus <= 0) return false;
        sortie.append(morceau, static_cast<std::size_t>(lus));
        return true;
    }

    Horloge::time_point limite_;
    std::string erreur_;
    pid_t pid_ = -1;
    int entree_ = -1;
    int sortie_ = -1;
};

class Transcription : public ::testing::Test {
protected:
    Transcription() {
        dossier.Ecrit("graphe.txt", "3\n0 1 4\n1 2 7\n-1\n");
        dossier.Ecrit("faux.txt", "3\n0 1 4\n1 250 7\n-1\n");
        dossier.Ecrit(NOM_254, "2\n0 1 4\n-1\n");
    }
    // Le plus long nom qu'une reponse puisse porter.
    const std::string NOM_254 = std::string(250, 'g') + ".txt";
    Dossier_temporaire dossier;
};

TEST_F(Transcription, EntreeScriptee) {
    struct Cas {
        std::string entree;
        std::string sortie;
    };
    const Cas cas[] = {
        {"", M},
        {"a\nQ\n", M + M + M},
        {"s\n12\nl\n-3\n", M + S + "Sommet=12\n\n" + M + S + "Sommet=-3\n\n" + M},
        {"S\n12a\n", M + S + "Sommet=12\n\n" + M + M},
        {"l\nabc\n", M + S + "Sommet de depart invalide.\n\n" + M},
        {"c\ngraphe.txt\na\n", M + F + M + M},
        {"c\n\nabsent.txt\n", M + F + F + "Le fichier est introuvable.\n" + M},
        {"c\nfaux.txt\n", M + F + "Le graphe n'a pas ete charge : ligne 3, sommet 250 hors de 0 a 99.\n" + M},
        {"c\n", M + F},
        {"s\n", M + S},
        {"c\n" + NOM_254 + "\n", M + F + M},
        {"c\n" + NOM_254 + "q\n", M + F + M + M},  // au-dela de 254 octets : la reponse suivante
        {"c\n" + std::string(300, 'x') + "\n", M + F + "Le fichier est introuvable.\n" + M},
    };
    for (const Cas& c : cas) {
        Graphe g(dossier.Chemin());
        g.Ecrit(c.entree);
        g.FermeEntree();
        EXPECT_EQ(g.Termine(), 0) << '"' << c.entree << '"';
        EXPECT_EQ(g.sortie, c.sortie) << '"' << c.entree << '"';
    }
}

// La ligne de commande : l'aide et la version sans menu, un argument inconnu refuse
// sur la sortie d'erreur sans menu ; l'entree n'est pas lue.
TEST_F(Transcription, Arguments) {
    struct Cas {
        std::vector<std::string> arguments;
        int statut;
        std::string debut_sortie;
        std::string erreur;
    };
    const Cas cas[] = {
        {{"--help"}, 0, "Usage : graphe\n", ""},
        {{"--version"}, 0, "graphe " GRAPHE_VERSION "\n", ""},
        {{"graphe.txt"}, 2, "", "graphe : argument inconnu 'graphe.txt' ; voir graphe --help.\n"},
        {{}, 0, M + F + M, ""},
    };
    for (const Cas& c : cas) {
        const std::string rangee = c.arguments.empty() ? "sans argument" : c.arguments[0];
        Graphe g(dossier.Chemin(), c.arguments);
        g.Ecrit("c\ngraphe.txt\n");
        g.FermeEntree();
        EXPECT_EQ(g.Termine(), c.statut) << rangee;
        EXPECT_EQ(g.sortie.substr(0, c.debut_sortie.size()), c.debut_sortie) << rangee;
        if (c.debut_sortie.empty()) {
            EXPECT_EQ(g.sortie, "") << rangee;
        }
        EXPECT_EQ(g.Erreur(), c.erreur) << rangee;
    }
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
        {"absent.txt\n", F + "Le fichier est introuvable.\n" + M},
    };
    for (const auto& [reponse, attendu] : etapes) {
        g.Ecrit(reponse);
        ASSERT_TRUE(g.Attend(attendu)) << "apres \"" << reponse << "\"";
    }
    g.FermeEntree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, M + S + "Sommet=12\n\n" + M + F + F + M + F + "Le fichier est introuvable.\n" + M);
}

// Chaque graphe d'exemple livre se charge sans message : le menu revient aussitot.
TEST_F(Transcription, ExemplesSeChargent) {
    int exemples = 0;
    for (const auto& fichier : std::filesystem::directory_iterator(GRAPHE_EXEMPLES_DOSSIER)) {
        ++exemples;
        Graphe g(dossier.Chemin());
        g.Ecrit("c\n" + fichier.path().string() + "\n");
        g.FermeEntree();
        EXPECT_EQ(g.Termine(), 0) << fichier.path();
        EXPECT_EQ(g.sortie, M + F + M) << fichier.path();
    }
    EXPECT_EQ(exemples, 4);
}

// Un fichier qui s'ouvre mais refuse d'etre lu : une ligne d'erreur, et le menu revient.
TEST_F(Transcription, FichierQuiRefuseDEtreLu) {
    const char* const nom = "/proc/self/mem";  // lire a l'adresse 0 echoue (EIO)
    if (!std::ifstream(nom)) GTEST_SKIP() << nom << " ne s'ouvre pas ici";
    Graphe g(dossier.Chemin());
    g.Ecrit("c\n" + std::string(nom) + "\nc\ngraphe.txt\n");
    g.FermeEntree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, M + F + "Le graphe n'a pas ete charge : erreur de lecture du fichier.\n" + M + F + M);
}

// Un graphe lu dans un tube nomme dont l'ecrivain reste ouvert : le menu revient des le
// -1 final, sans attendre la fin du tube.
TEST_F(Transcription, TubeOuvertApresLeMoinsUnFinal) {
    const std::string tube = dossier.Chemin() + "/tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);
    // Ouvert en lecture et ecriture, il ne bloque pas en attendant le programme.
    const int ecrivain = open(tube.c_str(), O_RDWR);
    ASSERT_GE(ecrivain, 0);
    const std::string graphe = "3\n0 1 4\n-1\n";
    ASSERT_EQ(write(ecrivain, graphe.data(), graphe.size()), static_cast<ssize_t>(graphe.size()));
    Graphe g(dossier.Chemin());
    g.Ecrit("c\ntube\n");
    EXPECT_TRUE(g.Attend(M + F + M));
    g.FermeEntree();
    EXPECT_EQ(g.Termine(), 0);
    EXPECT_EQ(g.sortie, M + F + M);
    close(ecrivain);
}

// Sortie standard inutilisable : fermee, disque plein, lecteur parti. L'entree reste
// ouverte sans rien apporter : un programme qui continuerait a la lire ne finirait pas.
TEST(SortieCassee, ArreteLeProgramme) {
    enum Sortie { fermee, pleine, lecteur_parti };
    struct Cas {
        const char* nom;
        Sortie sortie;
        bool sigpipe_ignore;
        std::vector<int> statuts;  // statuts admis ; 128 + n : tue par le signal n
    };
    const Cas cas[] = {
        {"fermee", fermee, false, {1}},
        {"/dev/full", pleine, false, {1}},
        {"lecteur parti", lecteur_parti, true, {1}},
        {"lecteur parti, SIGPIPE", lecteur_parti, false, {1, 128 + SIGPIPE}},
    };
    for (const Cas& c : cas) {
        int entree[2], erreur[2], sortie[2];
        ASSERT_EQ(pipe(entree), 0);
        ASSERT_EQ(pipe(erreur), 0);
        ASSERT_EQ(pipe(sortie), 0);
        close(sortie[0]);  // le lecteur est deja parti
        const pid_t pid = fork();
        if (pid == 0) {
            signal(SIGPIPE, c.sigpipe_ignore ? SIG_IGN : SIG_DFL);
            dup2(entree[0], 0);
            dup2(erreur[1], 2);
            if (c.sortie == fermee) close(1);
            if (c.sortie == pleine) dup2(open("/dev/full", O_WRONLY), 1);
            if (c.sortie == lecteur_parti) dup2(sortie[1], 1);
            execl(GRAPHE_CHEMIN, "graphe", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(entree[0]);
        close(erreur[1]);
        close(sortie[1]);

        std::string message;
        char morceau[512];
        pollfd attente{erreur[0], POLLIN, 0};
        while (poll(&attente, 1, 10000) > 0) {
            const ssize_t lus = read(erreur[0], morceau, sizeof morceau);
            if (lus <= 0) break;
            message.append(morceau, static_cast<std::size_t>(lus));
        }
        int statut = 0;
        const auto limite = Horloge::now() + std::chrono::seconds(10);
        while (waitpid(pid, &statut, WNOHANG) == 0 && Horloge::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (waitpid(pid, &statut, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &statut, 0);
            ADD_FAILURE() << c.nom << " : le programme ne s'arrete pas";
        }
        close(entree[1]);
        close(erreur[0]);

        const int obtenu = WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
        EXPECT_NE(std::find(c.statuts.begin(), c.statuts.end(), obtenu), c.statuts.end())
            << c.nom << " : statut " << obtenu;
        if (obtenu == 1)
            EXPECT_EQ(message, "graphe : ecriture impossible sur la sortie standard.\n") << c.nom;
        else
            EXPECT_EQ(message, "") << c.nom;
    }
}

}  // namespace
