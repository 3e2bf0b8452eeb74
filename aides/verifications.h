// Proprietes verifiees sur des entrees quelconques, par les cibles de fuzzing et par
// le rejeu de leur corpus dans les tests. Chaque verification rend la faute constatee,
// ou "" si tout est conforme.
#ifndef GRAPHE_VERIFICATIONS_H
#define GRAPHE_VERIFICATIONS_H

#include <string>
#include <vector>

#include "graphe/struct.h"

// texte lu comme fichier de graphe par-dessus un graphe deja present, puis sous les
// regles de --complet (le graphe du fichier seul) : le resultat (graphe, ou raison de
// l'echec et graphe intact) est celui d'une lecture de reference.
std::string Verifie_chargement(const std::string& texte);

// entree donnee au dialogue entier, sans puis avec --complet, chaque fois depuis un
// dossier de travail neuf qui tient un graphe valide (graphe.txt), un invalide
// (faux.txt), un fichier vide (vide.txt) et un dossier (dossier) : le dialogue lit
// l'entree jusqu'ou la reference s'arrete (sa fin, ou Q avec --complet) puis rend 0,
// ecrit la sortie d'un dialogue de reference ecrit a part (menus, questions, sommets
// repetes, messages ; avec --complet, ce que disent C et S, A, L, S et leurs refus),
// charge les memes graphes,
// et ne cree que les fichiers que S sauvegarde, chacun relu au graphe sauvegarde. Les
// noms suivent les regles de POSIX : sous Windows, "GRAPHE.TXT" ou "graphe.txt "
// ouvriraient graphe.txt.
std::string Verifie_dialogue(const std::string& entree);

// Les lignes de l'entree L depuis depart, telles que le programme les calcule et les
// ecrit.
std::string Chemins_du_programme(const Matrice& m, int depart);

// Les lignes de l'entree L depuis depart, calculees a part et sans souci de vitesse : les
// sommets qu'un circuit negatif atteint, par Bellman-Ford sur les distances seules (n - 1
// passes, puis n autres qui marquent chaque baisse) ; pour les autres, Bellman-Ford sur
// les chemins entiers, compares par distance, puis nombre d'arcs, puis sommets precedents
// en remontant vers le depart. Le circuit que le programme nomme, qu'aucune regle ne
// fixe, y est la marque MARQUE_DU_CIRCUIT (suivie du depart et d'une fin de ligne), que
// Remplace_les_circuits juge.
// Les sommets se nomment par etiquettes (vide : leurs numeros depuis 0).
std::string Chemins_de_reference(const Matrice& m, int depart, const std::vector<std::string>& etiquettes = {});
constexpr char MARQUE_DU_CIRCUIT = '\x01';
// Les etapes de l'entree E, jugees ailleurs (plus_courts_chemins_test) : la marque tient
// la place de ce que le programme ecrit jusqu'au menu suivant, qui doit commencer comme
// des etapes.
constexpr char MARQUE_DES_ETAPES = '\x02';

// attendue, chaque marque de circuit remplacee par le circuit que le programme ecrit au
// meme endroit de obtenue, s'il en est un de graphes[k] (le graphe de la k-ieme marque)
// : elementaire, de poids negatif et exact, atteint depuis le depart, son plus petit
// sommet d'abord. Sinon "" et la faute dans faute.
std::string Remplace_les_circuits(const std::string& attendue, const std::string& obtenue,
                                  const std::vector<Matrice>& graphes, std::string& faute);

// Ce qu'ecrit l'entree D, calcule a part : Bellman-Ford depuis chaque sommet.
std::string Toutes_les_paires_de_reference(const Matrice& m, const std::vector<std::string>& etiquettes = {});

// Tous les chemins elementaires (sans sommet repete) de depart a arrivee, de poids
// minimal, dans l'ordre lexicographique de leurs sommets ; aucun sans chemin. Un arc : une
// case autre que -1 hors de la diagonale. Par enumeration : pour de petits graphes, sans
// circuit negatif (les plus courts chemins sont alors elementaires).
std::vector<std::vector<int>> Plus_courts_elementaires(const Matrice& m, int depart, int arrivee);

// octets lus comme un graphe (nombre de sommets, depart, puis des poids, negatifs
// compris) : les plus courts chemins du programme sont ceux de la reference.
std::string Verifie_chemins(const std::string& octets);

#endif
