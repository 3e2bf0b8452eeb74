// Le mode du terminal et ses signaux (mode_linux.cpp), pour l'edition des lignes
// (edition_linux.cpp), sous Linux.
#ifndef GRAPHE_MODE_LINUX_H
#define GRAPHE_MODE_LINUX_H

#include <signal.h>

// Vrai si l'entree et la sortie standard sont un terminal que l'editeur peut prendre
// (Edite_les_lignes, edition.h, dit lequel) et si son mode, celui a remettre, est lu.
bool Lit_le_mode_initial();

// Apres Lit_le_mode_initial : le terminal passe au mode de l'editeur pour toute
// l'execution, remis a la sortie et par chaque signal qui arrete ou suspend le
// programme, repris apres Ctrl-Z ; SIGWINCH et SIGCONT sont bloques hors de l'attente
// d'une touche. Faux si le mode ne se met pas : rien n'est alors a remettre.
bool Met_le_mode_d_edition();

// Le masque de l'attente d'une touche, celui ou SIGWINCH et SIGCONT arrivent.
const sigset_t& Masque_d_attente();

// Vrai une fois apres chaque reprise au premier plan qui a change le mode du terminal :
// la question et la ligne sont a redessiner. Chaque appel oublie la demande.
bool Redessin_demande();

// Vrai une fois apres chaque changement de taille du terminal.
bool Taille_changee();

// Vrai si le programme a le terminal (un terminal qui n'est pas celui de controle est a
// lui) : a l'arriere-plan, son mode est celui d'un autre.
bool Au_premier_plan();

// Vrai si SIGTTIN arrete le programme (ni ignore, ni bloque).
bool Sigttin_arrete();

// Vrai si un SIGCONT attend l'attente d'une touche pour y etre recu : le programme a ete
// arrete puis repris depuis sa derniere attente.
bool Reprise_en_attente();

// Les colonnes du terminal de la sortie ; 80 s'il ne le dit pas.
int Largeur_du_terminal();

#endif
