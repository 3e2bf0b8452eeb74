/*
 * Shows the menu, reads a choice and runs its entry until one ends the dialogue, the input runs
 * out or the output fails.
 */
#include "dialogue/programme.h"

#include "dialogue/dialogues.h"
#include "dialogue/entrees.h"

int Boucle_principale(Programme& p, std::istream& in, std::ostream& out) {
    const Entrees entrees = p.complet ? Entrees_completes() : Entrees_sans_option();
    Menu& menu = p.complet ? p.menu_complet : p.menu;
    for (;;) {
        menu.Affiche(out);
        if (!out) return 1;
        // Sous --complet, une touche inconnue est dite ; sans option, passee en silence.
        const int choix = menu.Reponse(in, p.complet ? &out : nullptr);
        if (choix < 0) return out ? 0 : 1;
        // The menu was built from this same table, so choix is a valid index into it.
        const Entree& entree = entrees.debut[choix];
        if (entree.sans_graphe && !Graphe_present(p, entree.sans_graphe, out)) continue;
        switch (entree.action(p, in, out)) {
            case Apres::menu:
                break;
            case Apres::fin:
                return out ? 0 : 1;
            case Apres::quitte:
                // Flushed first, so that a late write failure still gives 1.
                return out.flush() ? 0 : 1;
        }
    }
}
