// Le programme construit, lance sur une entree scriptee : toute la sortie et le statut.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "outils.h"

namespace {

using Horloge = std::chrono::steady_clock;

const std::string M = ECRAN_MENU;
const std::string F = QUESTION_FICHIER;
const std::string S = QUESTION_SOMMET;

// graphe lance dans un dossier, ses entree et sortie standard sur des tubes.
// Toute attente est bornee : au-dela du delai, le processus est tue.
class Graphe {
public:
    explicit Graphe(const std::string& dossier) : limite_(Horloge::now() + std::chrono::seconds(10)) {
        signal(SIGPIPE, SIG_IGN);
        int entree[2], sortie[2];
        if (pipe(entree) != 0 || pipe(sortie) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(entree[0], 0);
            dup2(sortie[1], 1);
            close(entree[0]), close(entree[1]), close(sortie[0]), close(sortie[1]);
            if (chdir(dossier.c_str()) == 0) execl(GRAPHE_CHEMIN, "graphe", static_cast<char*>(nullptr));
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
    pid_t pid_ = -1;
    int entree_ = -1;
    int sortie_ = -1;
};

class Transcription : public ::testing::Test {
protected:
    Transcription() {
        dossier.Ecrit("graphe.txt", "3\n0 1 4\n1 2 7\n-1\n");
        dossier.Ecrit("faux.txt", "3\n0 1 4\n1 250 7\n-1\n");
    }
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
    };
    for (const Cas& c : cas) {
        Graphe g(dossier.Chemin());
        g.Ecrit(c.entree);
        g.FermeEntree();
        EXPECT_EQ(g.Termine(), 0) << '"' << c.entree << '"';
        EXPECT_EQ(g.sortie, c.sortie) << '"' << c.entree << '"';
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

}  // namespace
