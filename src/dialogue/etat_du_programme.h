// L'etat du dialogue, pris au demarrage pour toute l'execution : le menu principal, le
// graphe courant, les derniers nom, sommet et reponse, les chemins du dernier L, et la
// memoire des chargements et des calculs. La boucle (programme.h), les entrees du menu
// (entrees.h) et les dialogues (dialogues.h) le partagent.
#ifndef GRAPHE_ETAT_DU_PROGRAMME_H
#define GRAPHE_ETAT_DU_PROGRAMME_H

#include <cstdint>
#include <string>

#include "chargement/memoire_de_chargement.h"
#include "dialogue/menu.h"
#include "graphe/egalites.h"
#include "graphe/plus_courts_chemins.h"
#include "graphe/sommets.h"
#include "graphe/struct.h"

// Le graphe du demarrage : ce nombre de sommets, aucun arc (le dialogue d'origine).
constexpr int NB_SOMMETS_AU_DEMARRAGE = 7;

struct Programme {
    Programme();

    Menu menu;                      // sans option : les cinq entrees d'origine
    Menu menu_complet;              // --complet : celles-ci, plus D et E (entrees.h)
    Matrice m;                      // le graphe courant
    std::string mon_fichier;        // le dernier nom de fichier demande
    std::int32_t sommet = 0;        // le dernier sommet de depart lu
    Memoire_de_chargement memoire;  // reprise par chaque chargement

    // --complet : chaque entree du menu agit, sur le graphe d'un fichier charge en entier.
    bool complet = false;
    bool non_oriente = false;              // --non-oriente : chaque triplet d'un fichier est une arete
    bool graphe_charge = false;            // un C a reussi : A, S et L ont un graphe
    Sommets sommets;                       // les sommets du graphe tels que son fichier les ecrit
    std::string fichier_du_graphe;         // le nom du fichier charge, cite (dialogues.h, Cite)
    Dijkstra dij;                          // les plus courts chemins du dernier lancement
    Chemins chemins{};                     // ses distances exactes et ses precedents : la reponse de L
    Chemins_egaux egaux{};                 // les autres plus courts chemins vers son arrivee
    Chemins rejeu_des_etapes{};            // la memoire de E, qui refait ce calcul pour en dire les etapes
    int depart_des_chemins = -1;           // son depart ; -1 si le graphe a change depuis
    int arrivee_des_chemins = -1;          // son arrivee ; -1 : tous les sommets
    std::string reponse;                   // la reponse a "Le remplacer ?"
    Toutes_les_paires paires{};            // la memoire de D
    bool paires_calculees = false;         // D a tourne depuis le chargement (le corrige les reprend)
    Toutes_les_paires rejeu_des_paires{};  // celle de E, qui refait le calcul de D
    bool etapes_de_d = false;              // le dernier calcul depuis le chargement est D (E en dit les etapes)
    // Les colonnes de l'ecran, demandees a chaque tableau (la fenetre change de taille) ;
    // sans elle, COLONNES_PAR_DEFAUT (representations.h).
    int (*largeur_de_l_ecran)() = nullptr;
    // --non-oriente : le graphe d'avant un chargement, remis si le fichier donne deux poids
    // a une arete (un chargement reste tout ou rien).
    Matrice avant_non_oriente{};
};

#endif
