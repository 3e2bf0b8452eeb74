// Le programme : menu principal, graphe courant et boucle de dialogue.
#ifndef GRAPHE_PROGRAMME_H
#define GRAPHE_PROGRAMME_H

#include <cstdint>
#include <iostream>
#include <string>

#include "chargement.h"
#include "menu.h"
#include "plus_courts_chemins.h"
#include "struct.h"

struct Programme {
    Programme();

    Menu menu;
    Matrice m;                // le graphe courant
    std::string mon_fichier;  // le dernier nom de fichier demande
    std::int32_t sommet = 0;  // le dernier sommet de depart lu
    Memoire_de_chargement memoire;  // reprise par chaque chargement

    // --complet : chaque entree du menu agit.
    bool complet = false;
    Dijkstra dij;                  // les plus courts chemins du dernier lancement
    bool done[NB_SOMMETS_MAX];     // les marques de travail de l'algorithme
    Chemins chemins;               // ses distances exactes et ses precedents
    int depart_des_chemins = -1;   // son depart ; -1 si le graphe a change depuis
    std::string reponse;           // la reponse a "Le remplacer ?"
    Matrice sonde;                 // pour compter les arcs qu'un chargement garde
};

// Charge un graphe : demande le nom (tant qu'il est vide) puis lit le fichier dans p.m
// et dit ce qui a echoue. Faux si l'entree se termine avant le nom ou si la question n'a
// pas pu etre ecrite ; une sortie en echec ensuite, la boucle la voit au menu suivant.
bool Dialogue_chargement(Programme& p, std::istream& in, std::ostream& out);

// Demande un sommet de depart et le repete ; sommet_lu dit s'il a ete lu. Faux si
// l'entree se termine avant tout chiffre ou si la sortie est en echec.
bool Demande_sommet(Programme& p, std::istream& in, std::ostream& out, bool& sommet_lu);

// Sauvegarde le graphe (--complet) : demande le nom comme le chargement, demande avant de
// remplacer un fichier, ecrit en entier ou pas du tout, et dit ce qui a echoue. Un nom
// en .dot donne le langage DOT, tout autre le texte que C relit. Faux si l'entree se
// termine avant le nom ou la reponse, ou si la sortie est en echec.
bool Dialogue_sauvegarde(Programme& p, std::istream& in, std::ostream& out);

// Les plus courts chemins depuis p.sommet (--complet), ou la raison de ne pas les
// chercher. N'alloue rien.
void Lance_l_algorithme(Programme& p, std::ostream& out);

// A donner a std::set_new_handler : toute allocation refusee, au demarrage comme pendant
// le dialogue, finit ici. La sortie standard est videe, "graphe : memoire insuffisante."
// ecrit sur la sortie d'erreur, et le programme s'arrete avec le statut 1 ; aucune
// exception n'est levee (son propre espace pourrait manquer), rien n'avorte.
[[noreturn]] void Memoire_epuisee();

// Tourne la boucle du menu jusqu'a la fin de l'entree (ou Q, avec --complet) et rend 0,
// ou rend 1 des que la sortie est en echec (fermee, pleine) : rien n'est plus lu alors.
int Boucle_principale(Programme& p, std::istream& in = std::cin, std::ostream& out = std::cout);

#endif
