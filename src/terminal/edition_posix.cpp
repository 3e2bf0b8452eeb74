// Le terminal pour l'editeur : un seul mode du debut a la fin (rien de tape d'avance
// n'est perdu), remis a chaque sortie, a chaque signal qui arrete ou suspend le
// programme, et repris apres Ctrl-Z.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <string>
#include <utility>

#include "terminal/edition.h"
#include "terminal/editeur.h"

const char* const EDITION = "terminal";

namespace {

termios mode_initial;       // celui a remettre : du lancement, ou de la derniere reprise
sigset_t masque_d_attente;  // celui du programme pendant l'attente d'une touche
termios mode_edition;
termios mode_applique;      // mode_edition tel que le terminal le rend une fois mis
volatile sig_atomic_t terminal_change = 0;
volatile sig_atomic_t a_redessiner = 0;
volatile sig_atomic_t taille_changee = 0;
bool terminal_perdu = false;

// Un gestionnaire de signal realigne sa pile lui-meme sur x86 : qemu-x86_64 (7.2) la
// donne mal alignee, et tcsetattr y tomberait sur une instruction SSE en faute.
#if defined(__x86_64__) || defined(__i386__)
#define GESTIONNAIRE __attribute__((force_align_arg_pointer))
#else
#define GESTIONNAIRE
#endif

// Vrai si le programme a le terminal : a l'arriere-plan, toucher a son mode l'arreterait
// (SIGTTOU), et le mode y est celui d'un autre. Un terminal qui n'est pas celui de
// controle du programme n'a pas de premier plan : il est a lui.
bool Au_premier_plan() {
    const pid_t groupe = tcgetpgrp(STDIN_FILENO);
    return groupe < 0 || groupe == getpgrp();
}

// Le mode de l'editeur tire du mode d'un terminal : sans echo ni mode canonique.
termios Mode_d_edition(const termios& mode) {
    termios edition = mode;
    edition.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    edition.c_cc[VMIN] = 1;
    edition.c_cc[VTIME] = 0;
    return edition;
}

bool Meme_mode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// Met le mode de l'editeur, et retient ce que le terminal en a fait.
bool Met_le_mode() {
    if (tcsetattr(STDIN_FILENO, TCSANOW, &mode_edition) != 0) return false;
    if (tcgetattr(STDIN_FILENO, &mode_applique) != 0) mode_applique = mode_edition;
    return true;
}

// Une reprise : au premier plan, et si le terminal a change de mode depuis (un shell l'a
// repris pendant la suspension), ce mode, que l'utilisateur a pu changer (stty), devient
// celui a remettre, l'editeur repart de lui, et la question sera redessinee, une fois.
// A l'arriere-plan (bg), ou sans suspension (un SIGCONT de plus), rien ne change.
void Reprend() {
    termios actuel;
    if (!terminal_change || !Au_premier_plan() || tcgetattr(STDIN_FILENO, &actuel) != 0 || Meme_mode(actuel, mode_applique))
        return;
    mode_initial = actuel;
    mode_edition = Mode_d_edition(actuel);
    Met_le_mode();
    a_redessiner = 1;
}

// Les signaux dont l'effet ordinaire arrete le programme : le terminal remis, le signal
// revient au programme seul avec cet effet.
constexpr int SIGNAUX_D_ARRET[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                                   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
                                   SIGILL,  SIGTRAP, SIGSYS};

void Debloque(int signal) {
    sigset_t ensemble;
    sigemptyset(&ensemble);
    sigaddset(&ensemble, signal);
    sigprocmask(SIG_UNBLOCK, &ensemble, nullptr);
}

// Un signal ignore des le lancement (nohup, un parent) le reste.
void Installe(int signal, void (*gestionnaire)(int)) {
    struct sigaction avant {};
    if (sigaction(signal, nullptr, &avant) == 0 && avant.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = gestionnaire;
    sigemptyset(&action.sa_mask);
    // Les appels interrompus reprennent (ouverture d'un tube nomme, lecture d'un
    // fichier) ; poll, jamais repris, rend la main a l'editeur pour redessiner.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

GESTIONNAIRE void Sur_arret(int signal) {
    const int erreur = errno;
    Remet_le_terminal();
    ::signal(signal, SIG_DFL);
    Debloque(signal);
    raise(signal);
    errno = erreur;
}

GESTIONNAIRE void Sur_suspension(int) {
    const int erreur = errno;
    Remet_le_terminal();
    ::signal(SIGTSTP, SIG_DFL);
    Debloque(SIGTSTP);
    raise(SIGTSTP);
    Installe(SIGTSTP, Sur_suspension);
    Reprend();
    errno = erreur;
}

GESTIONNAIRE void Sur_reprise(int) {
    const int erreur = errno;
    Reprend();
    errno = erreur;
}

GESTIONNAIRE void Sur_taille(int) { taille_changee = 1; }

// Vrai si SIGTTIN arrete le programme (ni ignore, ni bloque) : sinon, une lecture a
// l'arriere-plan echoue au lieu de l'arreter.
bool Sigttin_arrete() {
    struct sigaction action {};
    sigset_t bloques;
    return sigaction(SIGTTIN, nullptr, &action) == 0 && action.sa_handler == SIG_DFL &&
           sigprocmask(SIG_BLOCK, nullptr, &bloques) == 0 && !sigismember(&bloques, SIGTTIN);
}

int Largeur_du_terminal() {
    winsize taille{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &taille) != 0 || taille.ws_col == 0) return 80;
    return taille.ws_col;
}

// Les entrees d'un dossier ; un dossier, ou un lien vers un dossier, marque comme tel.
bool Lis_dossier(const std::string& nom, std::vector<Nom_possible>& noms) {
    DIR* dossier = opendir(nom.c_str());
    if (!dossier) return false;
    const int fd = dirfd(dossier);
    while (const dirent* entree = readdir(dossier)) {
        if (std::strcmp(entree->d_name, ".") == 0 || std::strcmp(entree->d_name, "..") == 0) continue;
        struct stat etat;
        const bool est_dossier = fstatat(fd, entree->d_name, &etat, 0) == 0 && S_ISDIR(etat.st_mode);
        noms.push_back({entree->d_name, est_dossier});
    }
    closedir(dossier);
    return true;
}

// Ecrit tout, ou faux si le terminal ne s'ecrit plus.
bool Ecrit(const std::string& octets) {
    std::size_t ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = write(STDOUT_FILENO, octets.data() + ecrits, octets.size() - ecrits);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        ecrits += static_cast<std::size_t>(n);
    }
    return true;
}

// Ce qui a ete tape avant que le programme ne change le mode du terminal : les lignes
// finies, lues dans le mode du terminal tel quel ; vrai si un Ctrl-D en debut de ligne
// les suit (la fin de l'entree). Une ligne commencee reste au terminal et va a l'editeur.
bool Lis_ce_qui_est_tape_d_avance(std::string& lignes) {
    for (;;) {
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        if (poll(&entree, 1, 0) <= 0 || !(entree.revents & POLLIN)) return false;
        char octets[4096];
        const ssize_t n = read(STDIN_FILENO, octets, sizeof octets);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        lignes.append(octets, static_cast<std::size_t>(n));
    }
}

// La sortie du dialogue, passee telle quelle ; sa derniere ligne non blanche retenue :
// la question en attente, a redessiner apres une reprise.
class Sortie_retenue : public std::streambuf {
public:
    void Branche(std::ostream& out) {
        vers_ = out.rdbuf();
        out.rdbuf(this);
    }
    const std::string& Question() const { return question_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char octet = traits_type::to_char_type(c);
        Retient(&octet, 1);
        return vers_->sputc(octet);
    }
    std::streamsize xsputn(const char* octets, std::streamsize n) override {
        Retient(octets, n);
        return vers_->sputn(octets, n);
    }
    int sync() override { return vers_->pubsync(); }

private:
    void Retient(const char* octets, std::streamsize n) {
        for (std::streamsize i = 0; i < n; ++i) {
            if (octets[i] != '\n') {
                if (ligne_.size() < 256) ligne_ += octets[i];
                continue;
            }
            if (ligne_.find_first_not_of(" \t") != std::string::npos) question_ = ligne_;
            ligne_.clear();
        }
    }

    std::streambuf* vers_ = nullptr;
    std::string ligne_, question_;
};

// Prise par Edite_les_lignes (apres le gestionnaire du manque de memoire, pas au
// demarrage) et jamais detruite : std::cout est encore vide par la bibliotheque apres
// les destructeurs des objets du programme.
Sortie_retenue* sortie_retenue = nullptr;

class Lignes_editees : public std::streambuf {
public:
    Lignes_editees() : editeur_(Lis_dossier) {
        tampon_.reserve(4096);
    }

    // Les lignes tapees d'avance, donnees avant toute ligne editee, et la fin de l'entree
    // si un Ctrl-D les suivait.
    void Tape_d_avance(std::string lignes, bool fin) {
        ligne_ = std::move(lignes);
        setg(ligne_.data(), ligne_.data(), ligne_.data() + ligne_.size());
        fin_ = fin;
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (fin_) return traits_type::eof();
        // Ce que le programme a ecrit avant la ligne : la question est deja a l'ecran.
        std::fflush(stdout);
        if (!Lis_une_ligne()) {
            fin_ = true;
            return traits_type::eof();
        }
        ligne_ = editeur_.Ligne();
        ligne_ += '\n';
        setg(ligne_.data(), ligne_.data(), ligne_.data() + ligne_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    // Faux a la fin de l'entree (Ctrl-D sur une ligne vide) ou sur un terminal perdu.
    bool Lis_une_ligne() {
        editeur_.Commence();
        editeur_.Largeur(Largeur_du_terminal());
        for (;;) {
            // Les octets deja lus d'abord : ceux qui suivent une ligne sont a la suivante.
            while (lu_ < tampon_.size()) {
                const Editeur::Issue issue = editeur_.Recoit(static_cast<unsigned char>(tampon_[lu_++]));
                if (issue == Editeur::en_cours) continue;
                if (!Montre()) return false;
                return issue == Editeur::ligne_finie;
            }
            tampon_.clear();
            lu_ = 0;
            if (!Montre()) return false;
            // SIGWINCH et SIGCONT sont bloques hors de l'attente : arrives avant elle, ils
            // l'interrompent des son debut au lieu d'attendre la touche suivante.
            if (taille_changee) {
                taille_changee = 0;
                editeur_.Largeur(Largeur_du_terminal());
                continue;
            }
            if (a_redessiner) {
                // Repris au premier plan, apres ce que le shell a ecrit : la question, puis
                // la ligne ; renvoye a l'arriere-plan entre-temps, rien.
                a_redessiner = 0;
                if (!Au_premier_plan()) continue;
                if (!Ecrit("\r\x1b[K" + sortie_retenue->Question() + "\n")) return Perdu();
                editeur_.Redessine();
                continue;
            }
            pollfd entree{STDIN_FILENO, POLLIN, 0};
            // Apres ESC, une pause : c'etait la touche Echap seule.
            const timespec pause{0, 100 * 1000 * 1000};
            const int pret = ppoll(&entree, 1, editeur_.Sequence_en_cours() ? &pause : nullptr, &masque_d_attente);
            if (pret < 0) {
                if (errno != EINTR) return Perdu();
                continue;
            }
            if (pret == 0) {
                editeur_.Pause();
                continue;
            }
            // A l'arriere-plan (bg), le terminal est au shell : arrete comme une lecture le
            // serait (SIGTTIN), mais ici, pour que la reprise passe par l'attente ou SIGCONT
            // est recu (la question redessinee, le mode remis), et non dans read. Un groupe
            // orphelin ne s'arrete pas : la lecture qui suit echoue alors (EIO).
            if (!Au_premier_plan() && Sigttin_arrete() && !arret_demande_) {
                arret_demande_ = true;
                raise(SIGTTIN);
                continue;
            }
            arret_demande_ = false;
            char octets[4096];
            const ssize_t n = read(STDIN_FILENO, octets, sizeof octets);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // 0 : le terminal est raccroche.
            if (n <= 0) return Perdu();
            tampon_.assign(octets, static_cast<std::size_t>(n));
        }
    }

    bool Montre() {
        std::string& ecran = editeur_.Ecran();
        const bool ecrit = ecran.empty() || Ecrit(ecran);
        ecran.clear();
        return ecrit || Perdu();
    }

    static bool Perdu() {
        terminal_perdu = true;
        return false;
    }

    Editeur editeur_;
    bool arret_demande_ = false;  // SIGTTIN leve, pas encore de lecture depuis
    std::string tampon_;  // lu du terminal, pas encore donne a l'editeur
    std::size_t lu_ = 0;
    std::string ligne_;
    bool fin_ = false;
};

// L'entree lisible et bloquante, la sortie ecrivable, toutes deux un terminal.
bool Terminal_utilisable() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    const int entree = fcntl(STDIN_FILENO, F_GETFL);
    const int sortie = fcntl(STDOUT_FILENO, F_GETFL);
    if (entree < 0 || sortie < 0 || (entree & O_NONBLOCK)) return false;
    if ((entree & O_ACCMODE) == O_WRONLY || (sortie & O_ACCMODE) == O_RDONLY) return false;
    const char* terminal = std::getenv("TERM");
    return !(terminal && std::strcmp(terminal, "dumb") == 0);
}

}  // namespace

bool Terminal_perdu() { return terminal_perdu; }

void Remet_le_terminal() {
    if (terminal_change && Au_premier_plan()) tcsetattr(STDIN_FILENO, TCSANOW, &mode_initial);
}

void Edite_les_lignes(std::istream& in, std::ostream& out) {
    if (!Terminal_utilisable() || tcgetattr(STDIN_FILENO, &mode_initial) != 0) return;
    std::string d_avance;
    const bool fin_d_avance = Lis_ce_qui_est_tape_d_avance(d_avance);
    mode_edition = Mode_d_edition(mode_initial);
    for (const int signal : SIGNAUX_D_ARRET) Installe(signal, Sur_arret);
    Installe(SIGTSTP, Sur_suspension);
    Installe(SIGCONT, Sur_reprise);
    Installe(SIGWINCH, Sur_taille);
    sigset_t attendus;
    sigemptyset(&attendus);
    sigaddset(&attendus, SIGWINCH);
    sigaddset(&attendus, SIGCONT);
    sigprocmask(SIG_BLOCK, &attendus, &masque_d_attente);
    sigdelset(&masque_d_attente, SIGWINCH);
    sigdelset(&masque_d_attente, SIGCONT);
    terminal_change = 1;
    std::atexit(Remet_le_terminal);
    if (!Met_le_mode()) {
        terminal_change = 0;
        return;
    }
    static Lignes_editees lignes;
    lignes.Tape_d_avance(std::move(d_avance), fin_d_avance);
    in.rdbuf(&lignes);
    sortie_retenue = new Sortie_retenue;
    sortie_retenue->Branche(out);
}
