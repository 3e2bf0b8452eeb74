/*
 * Starts the program under test with fork and execvp, its standard streams tied to pipes, files or
 * deliberately broken descriptors, and answers the tests' system questions for Linux. The parent
 * keeps the write end of the input pipe and the read end of the output pipe, through which Ecrit
 * and Lit work. Closing the input tells a program reading that pipe that no more is coming, and
 * Attend then collects its status. In both Etat structures -1 marks a descriptor already closed or
 * a child already collected, which the destructors rely on.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "systeme.h"

namespace {

// L'emulateur de la construction et ses options, separes par '|' ("" : aucun).
std::vector<std::string> Emulateur() {
    // "a|-b||c" gives the words a, -b and c; empty pieces are dropped so that they do not become
    // empty arguments.
    std::vector<std::string> mots;
    std::istringstream texte(GRAPHE_EMULATEUR);
    for (std::string mot; std::getline(texte, mot, '|');)
        if (!mot.empty()) mots.push_back(mot);
    return mots;
}

}  // namespace

bool Sortie_possible(Lancement::Sortie) { return true; }
int Numero_de_sigpipe() { return SIGPIPE; }
std::string Sur_ce_systeme(const std::string& texte) { return texte; }
bool Windows() { return false; }

bool Cree_un_lien_symbolique(const std::string& vers, const std::string& nom) {
    return symlink(vers.c_str(), nom.c_str()) == 0;
}
std::string Peripherique_nul() { return "/dev/null"; }

std::string Dans_la_page_de_code_ansi(const std::string&) { return ""; }

int Descripteurs_ouverts() {
    int n = 0;
    // F_GETFD fails on a number that is not open, so each open descriptor below 4096 adds 1.
    for (int fd = 0; fd < 4096; ++fd) n += fcntl(fd, F_GETFD) != -1;
    return n;
}

struct Tube_nomme::Etat {
    int ecrivain = -1;
};

Tube_nomme::Tube_nomme(const std::string& dossier) : nom_(dossier + "/tube"), etat_(new Etat) {
    if (mkfifo(nom_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    // Ouvert en lecture et ecriture, il ne bloque pas en attendant le programme (Linux).
    etat_->ecrivain = open(nom_.c_str(), O_RDWR | O_CLOEXEC);
    if (etat_->ecrivain < 0) throw std::runtime_error("open " + nom_);
}

Tube_nomme::~Tube_nomme() {
    if (etat_->ecrivain >= 0) close(etat_->ecrivain);
}

bool Tube_nomme::Ecrit(const std::string& texte) {
    // This descriptor is also a reader, so the write raises no SIGPIPE even before the program
    // opens the fifo.
    return write(etat_->ecrivain, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
}

bool Tube_nomme::Ferme() {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Starting at 1 makes a failing ioctl count as unread text, so the result is false.
    int en_attente = 1;
    while (ioctl(etat_->ecrivain, FIONREAD, &en_attente) == 0 && en_attente > 0 &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The fifo is drained before this close, since unread bytes are lost if nobody else holds it
    // open.
    close(etat_->ecrivain);
    etat_->ecrivain = -1;
    return en_attente == 0;
}

struct Processus::Etat {
    pid_t pid = -1;
    int entree = -1;
    int sortie = -1;
};

Processus::Processus(const Lancement& l) : etat_(new Etat) {
    // Writing to a program that has gone must make Ecrit return false, not kill the test process.
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> mots = Emulateur();
    mots.push_back(GRAPHE_CHEMIN);
    mots.insert(mots.end(), l.arguments.begin(), l.arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of mots, which must not be altered from here until execvp.
    for (std::string& mot : mots) argv.push_back(mot.data());
    argv.push_back(nullptr);
    int entree[2], sortie[2];
    if (pipe(entree) != 0 || pipe(sortie) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // An ignored signal stays ignored across execvp, so the default has to be restored
        // explicitly after the parent's SIG_IGN.
        signal(SIGPIPE, l.sigpipe_ignore ? SIG_IGN : SIG_DFL);
        // Opened before chdir, so a relative path is taken from the test's folder.
        const int erreur = open(l.erreur.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        switch (l.entree) {
            case Lancement::ecrite:
                dup2(entree[0], 0);
                break;
            case Lancement::fichier:
                dup2(open(l.entree_fichier.c_str(), O_RDONLY), 0);
                break;
            case Lancement::illisible:  // le bout d'ecriture d'un tube : read echoue (EBADF)
                dup2(entree[1], 0);
                break;
        }
        dup2(erreur, 2);
        switch (l.sortie) {
            case Lancement::tube:
            case Lancement::lecteur_parti:
                dup2(sortie[1], 1);
                break;
            case Lancement::fermee:
                close(1);
                break;
            case Lancement::pleine:
                // Writes to /dev/full fail with ENOSPC, as on a full disk.
                dup2(open("/dev/full", O_WRONLY), 1);
                break;
        }
        // If the program kept a spare copy of entree[1], it would not see the end of its own
        // input.
        close(entree[0]), close(entree[1]), close(sortie[0]), close(sortie[1]), close(erreur);
        if (chdir(l.dossier.c_str()) == 0) execvp(argv[0], argv.data());
        _exit(127);
    }
    close(entree[0]);
    // With this copy open, Lit would not see the end of output after the program exits.
    close(sortie[1]);
    if (l.sortie == Lancement::lecteur_parti) {
        close(sortie[0]);
        sortie[0] = -1;
    }
    etat_->pid = pid;
    etat_->entree = entree[1];
    etat_->sortie = sortie[0];
}

Processus::~Processus() {
    Ferme_entree();
    if (etat_->sortie >= 0) close(etat_->sortie);
    // The pid is still positive only if Attend has not collected the child; waitpid then removes
    // the zombie.
    if (etat_->pid > 0) {
        kill(etat_->pid, SIGKILL);
        waitpid(etat_->pid, nullptr, 0);
    }
}

bool Processus::Ecrit(const std::string& texte) {
    return write(etat_->entree, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
}

void Processus::Ferme_entree() {
    if (etat_->entree >= 0) close(etat_->entree);
    etat_->entree = -1;
}

Processus::Lu Processus::Lit(std::string& sortie, int millisecondes) {
    pollfd attente{etat_->sortie, POLLIN, 0};
    // A closed pipe also wakes poll, and read then returns 0, reported as fin.
    if (millisecondes <= 0 || poll(&attente, 1, millisecondes) <= 0) return delai;
    char morceau[4096];
    const ssize_t lus = read(etat_->sortie, morceau, sizeof morceau);
    if (lus <= 0) return fin;
    sortie.append(morceau, static_cast<std::size_t>(lus));
    // Qualified because the local buffer morceau hides the enumerator.
    return Processus::morceau;
}

int Processus::Attend(int millisecondes) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(millisecondes);
    int statut = 0;
    while (waitpid(etat_->pid, &statut, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once a status is returned, do not call again: waitpid takes -1 as any child.
    etat_->pid = -1;
    // Death by SIGPIPE, signal 13, gives 128 + 13 = 141.
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : 128 + WTERMSIG(statut);
}
