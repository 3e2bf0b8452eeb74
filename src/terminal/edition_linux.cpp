// Les lignes tapees a un terminal, par l'editeur : l'entree du dialogue lit chaque ligne
// de l'editeur, la sortie retient sa derniere question pour la redessiner apres une
// reprise ; le mode du terminal et ses signaux sont dans mode_linux.cpp.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <streambuf>
#include <string>
#include <utility>

#include "terminal/dossier.h"
#include "terminal/editeur.h"
#include "terminal/edition.h"
#include "terminal/mode_linux.h"

const char* const EDITION = "terminal";

namespace {

bool terminal_perdu = false;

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
            if (ligne_.find_first_not_of(" \t") != std::string::npos) {
                question_ = ligne_;
                // Ecrite apres une reprise (Ctrl-Z pendant un chargement), la question est
                // deja sous ce que le shell a ecrit : la redessiner la doublerait.
                Redessin_demande();
            }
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
    Lignes_editees() : editeur_(Lis_dossier) { tampon_.reserve(4096); }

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
            if (Taille_changee()) {
                editeur_.Largeur(Largeur_du_terminal());
                continue;
            }
            if (Redessin_demande()) {
                // Repris au premier plan, apres ce que le shell a ecrit : la question, puis
                // la ligne ; renvoye a l'arriere-plan entre-temps, rien.
                if (!Au_premier_plan()) continue;
                if (!Ecrit("\r\x1b[K" + sortie_retenue->Question() + "\n")) return Perdu();
                editeur_.Redessine();
                continue;
            }
            pollfd entree{STDIN_FILENO, POLLIN, 0};
            // Apres ESC, une pause : c'etait la touche Echap seule.
            const timespec pause{0, 100 * 1000 * 1000};
            const int pret = ppoll(&entree, 1, editeur_.Sequence_en_cours() ? &pause : nullptr, &Masque_d_attente());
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
            // est recu (la question redessinee, le mode remis), et non dans read : a
            // chaque arret, meme repris de nouveau a l'arriere-plan. Un groupe orphelin ne
            // s'arrete pas (aucun SIGCONT ne suit) : la lecture qui suit echoue alors (EIO).
            if (!Au_premier_plan() && Sigttin_arrete() && !arret_sans_effet_) {
                raise(SIGTTIN);
                arret_sans_effet_ = !Reprise_en_attente();
                continue;
            }
            arret_sans_effet_ = false;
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
    bool arret_sans_effet_ = false;  // SIGTTIN leve sans arreter le programme
    std::string tampon_;             // lu du terminal, pas encore donne a l'editeur
    std::size_t lu_ = 0;
    std::string ligne_;
    bool fin_ = false;
};

}  // namespace

bool Terminal_perdu() { return terminal_perdu; }

void Edite_les_lignes(std::istream& in, std::ostream& out) {
    if (!Lit_le_mode_initial()) return;
    std::string d_avance;
    const bool fin_d_avance = Lis_ce_qui_est_tape_d_avance(d_avance);
    if (!Met_le_mode_d_edition()) return;
    static Lignes_editees lignes;
    lignes.Tape_d_avance(std::move(d_avance), fin_d_avance);
    in.rdbuf(&lignes);
    sortie_retenue = new Sortie_retenue;
    sortie_retenue->Branche(out);
}
