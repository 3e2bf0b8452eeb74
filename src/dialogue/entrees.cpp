/*
 * Binds each menu key to its texts and to the function that runs it, in two constant tables: one
 * for the plain dialogue, one for --complet. The functions share one signature, so a caller can
 * run an entry through its pointer, and the returned Apres says whether the menu comes back. What
 * one leaves in the shared Programme steers a later one, as when D sets the flags that E reads.
 */
#include "dialogue/entrees.h"

#include <iterator>

#include "dialogue/dialogues.h"
#include "graphe/representations.h"

namespace {

int Ecran(const Programme& p) { return p.largeur_de_l_ecran ? p.largeur_de_l_ecran() : COLONNES_PAR_DEFAUT; }

Apres Si(bool suite) { return suite ? Apres::menu : Apres::fin; }

Apres Charge(Programme& p, std::istream& in, std::ostream& out) { return Si(Dialogue_chargement(p, in, out)); }

Apres Rien(Programme&, std::istream&, std::ostream&) { return Apres::menu; }

Apres Sommet(Programme& p, std::istream& in, std::ostream& out) {
    // lu is dropped: whether or not a vertex was read, the returned bool alone decides if the menu
    // comes back.
    bool lu;
    return Si(Demande_sommet(p, in, out, lu));
}

Apres Affiche(Programme& p, std::istream&, std::ostream& out) {
    out << "Graphe de " << p.fichier_du_graphe
        << (p.non_oriente ? ", non oriente : chaque arete vaut dans les deux sens.\n" : ", oriente.\n");
    Affiche_graphe(p.m, p.sommets, out, Ecran(p));
    return Apres::menu;
}

Apres Sauve(Programme& p, std::istream& in, std::ostream& out) { return Si(Dialogue_sauvegarde(p, in, out)); }

Apres Lance(Programme& p, std::istream& in, std::ostream& out) { return Si(Dialogue_du_lancement(p, in, out)); }

Apres Toutes_les_paires(Programme& p, std::istream&, std::ostream& out) {
    Affiche_toutes_les_paires(p.m, p.sommets, p.paires, out, Ecran(p));
    // Both flags follow the vertex count: 3 vertices set them, 0 clears them, and E then falls
    // back on the last start vertex.
    p.etapes_de_d = p.paires_calculees = p.m.nb_sommets > 0;
    return Apres::menu;
}

Apres Etapes(Programme& p, std::istream&, std::ostream& out) {
    // Tested before depart_des_chemins, which D leaves as it was: after L from vertex 2 and then
    // D, both are set and the later D must win.
    if (p.etapes_de_d)
        Affiche_etapes_des_paires(p.m, p.sommets, p.rejeu_des_paires, out, Ecran(p));
    else if (p.depart_des_chemins < 0)
        out << "Aucune etape a montrer : rien n'a ete calcule depuis le dernier chargement (entree L ou D)."
            << std::endl;
    else
        Affiche_etapes(p.m, p.sommets, p.depart_des_chemins, p.chemins, p.rejeu_des_etapes, out, p.arrivee_des_chemins,
                       Ecran(p));
    return Apres::menu;
}

Apres Quitte(Programme&, std::istream&, std::ostream&) { return Apres::quitte; }

// Sans option, A et Q ne font rien (le programme s'arrete a la fin de son entree) et S
// demande un sommet comme L.
constexpr Entree SANS_OPTION[] = {
    {'C', "Charger un graphe", nullptr, nullptr, Charge},
    {'A', "Afficher le graphe charge", nullptr, nullptr, Rien},
    {'S', "Sauvegarder un graphe en .txt", nullptr, nullptr, Sommet},
    {'L', "Lancer l'algorithme", nullptr, nullptr, Sommet},
    {'Q', "Quitter", nullptr, nullptr, Rien},
};

// Les textes d'origine, puis D et E avant Q.
constexpr Entree COMPLET[] = {
    {'C', SANS_OPTION[0].texte, "charge un graphe", nullptr, Charge},
    {'A', SANS_OPTION[1].texte, "l'affiche", "Rien a afficher : ", Affiche},
    {'S', SANS_OPTION[2].texte, "le sauvegarde (en texte ; en DOT pour Graphviz ; son corrige en .md ou .tex)",
     ECHEC_DE_LA_SAUVEGARDE, Sauve},
    {'L', SANS_OPTION[3].texte, "donne les plus courts chemins d'un sommet vers un autre ou vers tous",
     ECHEC_DU_LANCEMENT, Lance},
    {'D', "Distances entre toutes les paires", "les distances entre toutes les paires",
     "Les distances n'ont pas ete calculees : ", Toutes_les_paires},
    {'E', "Etapes du dernier lancement", "les etapes du dernier L ou D", "Aucune etape a montrer : ", Etapes},
    {'Q', SANS_OPTION[4].texte, "quitte", nullptr, Quitte},
};

}  // namespace

Entrees Entrees_sans_option() { return {SANS_OPTION, static_cast<int>(std::size(SANS_OPTION))}; }

// COMPLET takes five texts from SANS_OPTION by index, so a change of order there would put the
// wrong text beside a key here.
Entrees Entrees_completes() { return {COMPLET, static_cast<int>(std::size(COMPLET))}; }

// Keeps table order, so a key's position in the string is its entry's index: COMPLET gives
// CASLDEQ, where D is at 4.
std::string Touches(Entrees entrees) {
    std::string touches;
    for (const Entree& e : entrees) touches += e.touche;
    return touches;
}
