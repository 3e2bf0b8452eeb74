// Les entrees du menu principal, une ligne par entree et par mode : la touche, le texte
// du menu, ce que --help en dit, ce qui est dit sans graphe charge, l'action. L'ecran du
// menu (etat_du_programme.cpp), la boucle (programme.cpp) et l'aide (arguments.cpp) les
// lisent ici, et nulle part ailleurs.
#ifndef GRAPHE_ENTREES_H
#define GRAPHE_ENTREES_H

#include <iostream>
#include <string>

struct Programme;

// Ce qui suit une entree : le menu encore, la fin du dialogue (entree finie, sortie en
// echec), ou Q.
enum class Apres { menu, fin, quitte };
using Action = Apres (*)(Programme&, std::istream&, std::ostream&);

struct Entree {
    char touche;
    const char* texte;        // sur l'ecran du menu
    const char* aide;         // dans --help, apres la touche ; nullptr sans --complet
    const char* sans_graphe;  // debut de la phrase dite sans graphe charge ; nullptr : agit sans
    Action action;            // appelee seulement s'il y a un graphe, ou si sans_graphe est nullptr
};

// Une suite d'entrees, dans l'ordre de l'ecran.
struct Entrees {
    const Entree* debut;
    int nombre;
    const Entree* begin() const { return debut; }
    const Entree* end() const { return debut + nombre; }
};

// Le dialogue d'origine, sans option : C, A, S, L, Q ; seul C agit.
Entrees Entrees_sans_option();

// --complet : chaque entree agit ; D et E de plus, avant Q.
Entrees Entrees_completes();

// Les touches des entrees, dans leur ordre.
std::string Touches(Entrees entrees);

#endif
