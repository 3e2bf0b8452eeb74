// Le programme : menu principal et etat du dialogue (graphe courant, derniers noms et
// sommet, chemins), et la boucle du menu, une action par entree et par mode.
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
    Chemins chemins;               // ses distances exactes et ses precedents
    int depart_des_chemins = -1;   // son depart ; -1 si le graphe a change depuis
    std::string reponse;           // la reponse a "Le remplacer ?"
    Matrice sonde;                 // pour compter les arcs qu'un chargement garde
};

// Tourne la boucle du menu jusqu'a la fin de l'entree (ou Q, avec --complet) et rend 0,
// ou rend 1 des que la sortie est en echec (fermee, pleine) : rien n'est plus lu alors.
int Boucle_principale(Programme& p, std::istream& in = std::cin, std::ostream& out = std::cout);

#endif
