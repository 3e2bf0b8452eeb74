// Un signal dont le gestionnaire n'a pas SA_RESTART interrompt open et read (EINTR) :
// le chargement reprend l'appel au lieu d'y voir un fichier introuvable ou illisible.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "aides.h"
#include "chargement/chargement.h"

namespace {

volatile sig_atomic_t signaux = 0;
void Compte(int) { ++signaux; }

TEST(Signaux, OuvertureEtLectureInterrompues) {
    Dossier_temporaire dossier;
    const std::string tube = dossier.Chemin() + "/tube";
    ASSERT_EQ(mkfifo(tube.c_str(), 0600), 0);

    struct sigaction action {};
    action.sa_handler = Compte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // sans SA_RESTART
    struct sigaction ancienne {};
    ASSERT_EQ(sigaction(SIGALRM, &action, &ancienne), 0);
    signal(SIGPIPE, SIG_IGN);

    // L'ecrivain ne recoit pas SIGALRM : les signaux vont au fil qui charge. Il ouvre
    // le tube apres une pause (open attend), puis s'arrete au milieu du graphe (read attend).
    sigset_t alarme, masque;
    sigemptyset(&alarme);
    sigaddset(&alarme, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarme, &masque);
    std::thread ecrivain([&tube] {
        const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
        pause();
        // Sans blocage : un chargement qui a deja renonce ne fait pas attendre le test.
        int fd = -1;
        for (int essai = 0; essai < 100 && fd < 0; ++essai) {
            fd = open(tube.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (fd < 0) return;
        const std::string debut = "3\n0 1 4\n", fin = "1 2 7\n-1\n";
        if (write(fd, debut.data(), debut.size()) == static_cast<ssize_t>(debut.size())) {
            pause();
            if (write(fd, fin.data(), fin.size())) {  // EPIPE si le chargement a renonce
            }
        }
        close(fd);
    });
    pthread_sigmask(SIG_SETMASK, &masque, nullptr);

    const itimerval toutes_les_10_ms{{0, 10000}, {0, 10000}}, arret{};
    signaux = 0;
    setitimer(ITIMER_REAL, &toutes_les_10_ms, nullptr);
    Matrice m = Matrice_vide(7);
    Memoire_de_chargement memoire;
    const Chargement r = Charge_fichier(tube, m, memoire);
    setitimer(ITIMER_REAL, &arret, nullptr);
    ecrivain.join();
    sigaction(SIGALRM, &ancienne, nullptr);

    EXPECT_GT(signaux, 20);
    EXPECT_EQ(r.etat, Chargement::charge) << r.raison;
    EXPECT_EQ(m.matrice[0][1], 4);
    EXPECT_EQ(m.matrice[1][2], 7);
}

}  // namespace
