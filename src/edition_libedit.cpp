// Les lignes lues par libedit (son interface readline). Son Tab complete les noms de
// fichier du dossier courant ; ses gestionnaires de signaux remettent le terminal en
// etat avant que Ctrl-C, Ctrl-Z ou un autre signal n'agisse, puis le reprennent.
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <string>

#include <editline/readline.h>

#include "edition.h"

const char* const EDITION = "libedit";

namespace {

bool terminal_perdu = false;

// libedit rend la meme fin pour Ctrl-D et pour un terminal perdu ; perdu, il est
// raccroche ou en erreur.
void Constate_la_fin() {
    pollfd entree{STDIN_FILENO, POLLIN, 0};
    terminal_perdu = poll(&entree, 1, 0) == 1 && (entree.revents & (POLLHUP | POLLERR | POLLNVAL));
}

class Lignes_editees : public std::streambuf {
protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (fin_) return traits_type::eof();
        // Sans invite : la question, ecrite par le programme, finit deja sa ligne.
        char* lue = readline("");
        if (!lue) {
            // Ctrl-D sur une ligne vide : libedit y a ecrit "^D", que rien ne laisse a
            // l'ecran sans editeur.
            std::fputs("\r  \r", stdout);
            std::fflush(stdout);
            Constate_la_fin();
            fin_ = true;
            return traits_type::eof();
        }
        ligne_.assign(lue);
        std::free(lue);
        if (!ligne_.empty()) add_history(ligne_.c_str());
        ligne_ += '\n';
        setg(ligne_.data(), ligne_.data(), ligne_.data() + ligne_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string ligne_;
    bool fin_ = false;
};

// Les noms de fichier qui commencent par debut, un par appel ; un dossier suivi de /,
// pour que Tab puisse continuer dedans.
char* Nom_suivant(const char* debut, int etat) {
    char* nom = rl_filename_completion_function(debut, etat);
    struct stat s;
    if (!nom || stat(nom, &s) != 0 || !S_ISDIR(s.st_mode)) return nom;
    const std::size_t n = std::strlen(nom);
    char* dossier = static_cast<char*>(std::malloc(n + 2));
    if (dossier) {
        std::memcpy(dossier, nom, n);
        std::memcpy(dossier + n, "/", 2);
    }
    std::free(nom);
    return dossier;
}

char** Noms_possibles(const char* debut, int, int) {
    rl_attempted_completion_over = 1;
    return rl_completion_matches(debut, Nom_suivant);
}

}  // namespace

bool Terminal_perdu() { return terminal_perdu; }

void Edite_les_lignes(std::istream& in) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
    // Tab complete toute la ligne comme un nom de fichier, espaces compris, sans rien
    // y ajouter : le nom est pris tel qu'il est tape.
    static char aucune_coupure[] = "";
    rl_completer_word_break_characters = aucune_coupure;
    rl_basic_word_break_characters = aucune_coupure;
    rl_completion_append_character = '\0';
    rl_attempted_completion_function = Noms_possibles;
    static Lignes_editees lignes;
    in.rdbuf(&lignes);
}
