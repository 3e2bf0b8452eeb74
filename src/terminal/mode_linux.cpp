// Le terminal pour l'editeur : un seul mode du debut a la fin (rien de tape d'avance
// n'est perdu), remis a chaque sortie, a chaque signal qui arrete ou suspend le
// programme, et repris apres Ctrl-Z.
#include "terminal/mode_linux.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/edition.h"

namespace {

termios mode_initial;       // celui a remettre : du lancement, ou de la derniere reprise
sigset_t masque_d_attente;  // celui du programme pendant l'attente d'une touche
termios mode_edition;
termios mode_applique;  // mode_edition tel que le terminal le rend une fois mis
volatile sig_atomic_t terminal_change = 0;
volatile sig_atomic_t a_redessiner = 0;
volatile sig_atomic_t taille_changee = 0;

// Un gestionnaire de signal realigne sa pile lui-meme sur x86 : qemu-x86_64 (7.2) la
// donne mal alignee, et tcsetattr y tomberait sur une instruction SSE en faute.
#if defined(__x86_64__) || defined(__i386__)
#define GESTIONNAIRE __attribute__((force_align_arg_pointer))
#else
#define GESTIONNAIRE
#endif

// Ce que l'editeur change au mode d'un terminal.
constexpr tcflag_t BITS_DE_L_EDITEUR = ICANON | ECHO | IEXTEN;

// Le mode de l'editeur tire du mode d'un terminal : sans echo ni mode canonique.
termios Mode_d_edition(const termios& mode) {
    termios edition = mode;
    edition.c_lflag &= ~BITS_DE_L_EDITEUR;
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
// Un shell qui a laisse le mode de l'editeur (un arret sans remise, SIGSTOP) : seuls les
// reglages changes depuis sont pris, pas ce que l'editeur avait ote. A l'arriere-plan
// (bg), ou sans suspension (un SIGCONT de plus), rien ne change.
void Reprend() {
    termios actuel;
    if (!terminal_change || !Au_premier_plan() || tcgetattr(STDIN_FILENO, &actuel) != 0 ||
        Meme_mode(actuel, mode_applique))
        return;
    if ((actuel.c_lflag & BITS_DE_L_EDITEUR) == (mode_applique.c_lflag & BITS_DE_L_EDITEUR) &&
        actuel.c_cc[VMIN] == mode_applique.c_cc[VMIN] && actuel.c_cc[VTIME] == mode_applique.c_cc[VTIME]) {
        actuel.c_lflag = (actuel.c_lflag & ~BITS_DE_L_EDITEUR) | (mode_initial.c_lflag & BITS_DE_L_EDITEUR);
        actuel.c_cc[VMIN] = mode_initial.c_cc[VMIN];
        actuel.c_cc[VTIME] = mode_initial.c_cc[VTIME];
    }
    mode_initial = actuel;
    mode_edition = Mode_d_edition(actuel);
    Met_le_mode();
    a_redessiner = 1;
}

// Les signaux dont l'effet ordinaire arrete le programme : le terminal remis, le signal
// revient au programme seul avec cet effet.
constexpr int SIGNAUX_D_ARRET[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM, SIGUSR1,
                                   SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGABRT, SIGSEGV,
                                   SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP,   SIGSYS};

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

// Vrai si le programme a le terminal : a l'arriere-plan, toucher a son mode l'arreterait
// (SIGTTOU), et le mode y est celui d'un autre. Un terminal qui n'est pas celui de
// controle du programme n'a pas de premier plan : il est a lui.
bool Au_premier_plan() {
    const pid_t groupe = tcgetpgrp(STDIN_FILENO);
    return groupe < 0 || groupe == getpgrp();
}

// Vrai si SIGTTIN arrete le programme (ni ignore, ni bloque) : sinon, une lecture a
// l'arriere-plan echoue au lieu de l'arreter.
bool Sigttin_arrete() {
    struct sigaction action {};
    sigset_t bloques;
    return sigaction(SIGTTIN, nullptr, &action) == 0 && action.sa_handler == SIG_DFL &&
           sigprocmask(SIG_BLOCK, nullptr, &bloques) == 0 && !sigismember(&bloques, SIGTTIN);
}

bool Reprise_en_attente() {
    sigset_t en_attente;
    return sigpending(&en_attente) == 0 && sigismember(&en_attente, SIGCONT) == 1;
}

int Largeur_du_terminal() {
    winsize taille{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &taille) != 0 || taille.ws_col == 0) return 80;
    return taille.ws_col;
}

void Remet_le_terminal() {
    if (terminal_change && Au_premier_plan()) tcsetattr(STDIN_FILENO, TCSANOW, &mode_initial);
}

bool Lit_le_mode_initial() { return Terminal_utilisable() && tcgetattr(STDIN_FILENO, &mode_initial) == 0; }

bool Met_le_mode_d_edition() {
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
        return false;
    }
    return true;
}

const sigset_t& Masque_d_attente() { return masque_d_attente; }

bool Redessin_demande() {
    if (!a_redessiner) return false;
    a_redessiner = 0;
    return true;
}

bool Taille_changee() {
    if (!taille_changee) return false;
    taille_changee = 0;
    return true;
}
