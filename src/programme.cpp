#include "programme.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "console.h"
#include "fonctions_annexes.h"

namespace {

const char* const ENTREES[] = {
    "Charger un graphe",
    "Afficher le graphe charge",
    "Sauvegarder un graphe en .txt",
    "Lancer l'algorithme",
    "Quitter",
};

// Une touche par entree, dans l'ordre des entrees.
constexpr char TOUCHES[] = "CASLQ";
static_assert(std::size(ENTREES) == std::size(TOUCHES) - 1);

enum Choix { charger, afficher, sauvegarder, lancer, quitter };

}  // namespace

Programme::Programme()
    : menu("Menu principal", static_cast<int>(std::size(ENTREES)), ENTREES, TOUCHES), m(Matrice_vide(7)) {
    mon_fichier.reserve(LONGUEUR_REPONSE_MAX);
}

bool Dialogue_chargement(Programme& p, std::istream& in, std::ostream& out) {
    do {
        if (!Interrogation("Entrez le nom du fichier :", p.mon_fichier, in, out)) return false;
    } while (p.mon_fichier.empty());
    // Coupe a LONGUEUR_REPONSE_MAX octets, le nom designerait un autre fichier : il
    // n'est pas ouvert, et la fin de sa ligne ne sert pas de reponse au menu.
    if (p.mon_fichier.size() == LONGUEUR_REPONSE_MAX) {
        const int suivant = in.peek();
        if (suivant != '\n' && suivant != std::char_traits<char>::eof()) {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            out << "Le nom du fichier est trop long (" << LONGUEUR_REPONSE_MAX << " octets au plus)." << std::endl;
            return true;
        }
    }

    const Chargement resultat = Charge_fichier(p.mon_fichier, p.m, p.memoire);
    if (resultat.etat == Chargement::introuvable)
        out << "Le fichier est introuvable." << std::endl;
    else if (resultat.etat == Chargement::invalide)
        out << "Le graphe n'a pas ete charge : " << resultat.raison << std::endl;
    return true;
}

bool Demande_sommet(Programme& p, std::istream& in, std::ostream& out) {
    out << "Entrer le sommet de depart\n" << std::endl;
    if (!out) return false;
    std::int32_t lu;
    std::int64_t lignes = 0;
    switch (Lire_entier(*in.rdbuf(), lu, lignes)) {
        case Lecture::fin:
            return false;
        case Lecture::entier:
            p.sommet = lu;
            out << "Sommet=" << p.sommet << std::endl << std::endl;
            break;
        case Lecture::invalide:
        case Lecture::hors_limites:
            out << "Sommet de depart invalide." << std::endl << std::endl;
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            break;
    }
    return true;
}

void Memoire_epuisee() {
    std::fflush(stdout);
    // std::_Exit ne passe pas par atexit.
    Rend_la_console();
    std::fputs("graphe : memoire insuffisante.\n", stderr);
    std::_Exit(1);
}

int Boucle_principale(Programme& p, std::istream& in, std::ostream& out) {
    for (;;) {
        p.menu.Affiche(out);
        if (!out) return 1;
        bool suite = true;
        switch (p.menu.Reponse(in)) {
            case -1:
                suite = false;
                break;
            case charger:
                suite = Dialogue_chargement(p, in, out);
                break;
            case sauvegarder:
            case lancer:
                suite = Demande_sommet(p, in, out);
                break;
            // Ni l'affichage du graphe ni la sortie par le menu ne sont encore decides :
            // le menu revient. Le programme s'arrete a la fin de son entree.
            case afficher:
            case quitter:
            default:
                break;
        }
        if (!suite) return out ? 0 : 1;
    }
}
