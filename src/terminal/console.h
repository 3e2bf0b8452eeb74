// La console du systeme, pour le dialogue : une partie par systeme (console_linux.cpp,
// console_win32.cpp), et la fin du programme quand la memoire manque (console.cpp).
#ifndef GRAPHE_CONSOLE_H
#define GRAPHE_CONSOLE_H

#include <istream>
#include <ostream>

// Prepare l'entree standard in, et la sortie out qui pose ses questions, avant le
// dialogue. Linux : a un terminal, les lignes de in viennent de l'editeur s'il y en a un
// (edition.h). Windows : si in lit une console, ses lignes arrivent en UTF-8 quelle que
// soit sa page de code, fins de ligne CRLF ramenees a \n, et Ctrl-Z y finit l'entree
// comme dans un tube.
void Prepare_console(std::istream& in, std::ostream& out);

// Le nombre de colonnes de la sortie standard quand c'est un terminal (une console),
// lu a chaque appel : la fenetre a pu changer de taille ; 80 sinon (tube, fichier).
int Largeur_de_la_sortie();

// Remet la console comme au lancement ; sur avant std::_Exit.
void Rend_la_console();

// A donner a std::set_new_handler : toute allocation refusee, au demarrage comme pendant
// le dialogue, finit ici. La sortie standard est videe, "graphe : memoire insuffisante."
// ecrit sur la sortie d'erreur, et le programme s'arrete avec le statut 1 ; aucune
// exception n'est levee (son propre espace pourrait manquer), rien n'avorte.
[[noreturn]] void Memoire_epuisee();

// Vrai si une lecture de l'entree standard a echoue (et non atteint sa fin) : une fin
// de l'entree vue par le dialogue n'en etait pas une.
bool Entree_en_echec();

#endif
