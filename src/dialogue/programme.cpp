#include "dialogue/programme.h"

#include <iterator>

#include "dialogue/dialogues.h"
#include "dialogue/fonctions_annexes.h"
#include "graphe/representations.h"

namespace {

// Ce qui suit une entree du menu : le menu encore, la fin du dialogue (entree finie,
// sortie en echec), ou Q.
enum class Apres { menu, fin, quitte };
using Action = Apres (*)(Programme&, std::istream&, std::ostream&);

Apres Si(bool suite) { return suite ? Apres::menu : Apres::fin; }

Apres Charge(Programme& p, std::istream& in, std::ostream& out) { return Si(Dialogue_chargement(p, in, out)); }

Apres Rien(Programme&, std::istream&, std::ostream&) { return Apres::menu; }

Apres Sommet(Programme& p, std::istream& in, std::ostream& out) {
    bool lu;
    return Si(Demande_sommet(p, in, out, lu));
}

Apres Affiche(Programme& p, std::istream&, std::ostream& out) {
    if (!Graphe_present(p, "Rien a afficher : ", out)) return Apres::menu;
    if (p.non_oriente) out << "Graphe non oriente : chaque arete vaut dans les deux sens.\n";
    Affiche_graphe(p.m, out);
    return Apres::menu;
}

Apres Sauve(Programme& p, std::istream& in, std::ostream& out) {
    if (!Graphe_present(p, "Le graphe n'a pas ete sauvegarde : ", out)) return Apres::menu;
    return Si(Dialogue_sauvegarde(p, in, out));
}

Apres Lance(Programme& p, std::istream& in, std::ostream& out) {
    if (!Graphe_present(p, "L'algorithme n'a pas ete lance : ", out)) return Apres::menu;
    return Si(Dialogue_du_lancement(p, in, out));
}

Apres Toutes_les_paires(Programme& p, std::istream&, std::ostream& out) {
    if (Graphe_present(p, "Les distances n'ont pas ete calculees : ", out))
        Affiche_toutes_les_paires(p.m, p.paires, out);
    return Apres::menu;
}

Apres Etapes(Programme& p, std::istream&, std::ostream& out) {
    if (!Graphe_present(p, "Aucune etape a montrer : ", out)) return Apres::menu;
    if (p.depart_des_chemins < 0)
        out << "Aucune etape a montrer : l'algorithme n'a pas ete lance depuis le dernier chargement (entree L)."
            << std::endl;
    else
        Affiche_etapes(p.m, p.depart_des_chemins, p.chemins, p.dij, out);
    return Apres::menu;
}

Apres Quitte(Programme&, std::istream&, std::ostream&) { return Apres::quitte; }

// Une action par entree, dans l'ordre de ses touches. Sans --complet, A et Q ne font rien
// (le programme s'arrete a la fin de son entree) et S demande un sommet comme L.
constexpr Action SANS_OPTION[] = {Charge, Rien, Sommet, Sommet, Rien};
constexpr Action COMPLET[] = {Charge, Affiche, Sauve, Lance, Toutes_les_paires, Etapes, Quitte};
static_assert(std::size(SANS_OPTION) == std::size(TOUCHES) - 1 && std::size(COMPLET) == std::size(TOUCHES_COMPLET) - 1);

}  // namespace

int Boucle_principale(Programme& p, std::istream& in, std::ostream& out) {
    const Action* const actions = p.complet ? COMPLET : SANS_OPTION;
    Menu& menu = p.complet ? p.menu_complet : p.menu;
    for (;;) {
        menu.Affiche(out);
        if (!out) return 1;
        // Sous --complet, une touche inconnue est dite ; sans option, passee en silence.
        const int choix = menu.Reponse(in, p.complet ? &out : nullptr);
        if (choix < 0) return out ? 0 : 1;
        switch (actions[choix](p, in, out)) {
            case Apres::menu:
                break;
            case Apres::fin:
                return out ? 0 : 1;
            case Apres::quitte:
                return out.flush() ? 0 : 1;
        }
    }
}
