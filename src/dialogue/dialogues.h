// Les dialogues des entrees du menu : le nom d'un fichier, le chargement, la
// sauvegarde et sa question, le sommet de depart, les plus courts chemins.
#ifndef GRAPHE_DIALOGUES_H
#define GRAPHE_DIALOGUES_H

#include <iostream>

#include "dialogue/etat_du_programme.h"
#include "sauvegarde/ecriture.h"

// Le debut des phrases qui disent qu'une entree n'a pas abouti, et pourquoi.
inline constexpr const char* ECHEC_DU_CHARGEMENT = "Le graphe n'a pas ete charge : ";
inline constexpr const char* ECHEC_DE_LA_SAUVEGARDE = "Le graphe n'a pas ete sauvegarde : ";
inline constexpr const char* ECHEC_DU_LANCEMENT = "L'algorithme n'a pas ete lance : ";

// Charge un graphe : demande le nom (tant qu'il est vide) puis lit le fichier dans p.m
// et dit ce qui a echoue. Faux si l'entree se termine avant le nom ou si la question n'a
// pas pu etre ecrite ; une sortie en echec ensuite, la boucle la voit au menu suivant.
bool Dialogue_chargement(Programme& p, std::istream& in, std::ostream& out);

// Sous --complet : charge le fichier nom dans p.m, en entier ou pas du tout, et dit ce
// qui a ete charge ou pourquoi rien ne l'a ete (le nom cite tel que l'editeur le dessine).
void Charge_et_dit(Programme& p, const std::string& nom, std::ostream& out);

// Le nom entre guillemets, tel que l'editeur le dessine.
std::string Cite(const std::string& nom);

// Sous --complet, avant une entree qui se sert du graphe : vrai s'il y en a un ; sinon le
// dit, la phrase commencant par debut.
bool Graphe_present(const Programme& p, const char* debut, std::ostream& out);

// Demande un sommet de depart et le repete ; sommet_lu dit s'il a ete lu. Faux si
// l'entree se termine avant tout chiffre ou si la sortie est en echec.
bool Demande_sommet(Programme& p, std::istream& in, std::ostream& out, bool& sommet_lu);

// Sauvegarde le graphe (--complet) : demande le nom comme le chargement, demande avant de
// remplacer un fichier, ecrit en entier ou pas du tout, et dit ce qui a echoue. Un nom
// en .dot donne le langage DOT, tout autre le texte que C relit. Faux si l'entree se
// termine avant le nom ou la reponse, ou si la sortie est en echec.
bool Dialogue_sauvegarde(Programme& p, std::istream& in, std::ostream& out);

// Ce qu'un echec de la sauvegarde dit a l'utilisateur : une phrase finie par un point,
// la seule pour chaque echec, sur tout systeme.
std::string Raison_de_l_echec(const Compte_rendu& compte_rendu);

// L'entree L sous --complet : le sommet de depart (sa ligne lue en entier), puis, s'il
// est dans le graphe, le sommet d'arrivee (une ligne ; vide : tous), puis les plus courts
// chemins depuis le depart vers lui ou vers chaque sommet, ou la raison de ne pas les
// chercher. Faux si l'entree se termine avant une reponse ou si la sortie est en echec.
bool Dialogue_du_lancement(Programme& p, std::istream& in, std::ostream& out);

#endif
