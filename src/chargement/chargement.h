// Chargement d'un graphe depuis un fichier texte : le nombre de sommets, des triplets
// depart arrivee valeur, puis -1.
#ifndef GRAPHE_CHARGEMENT_H
#define GRAPHE_CHARGEMENT_H

#include <string>

#include "chargement/memoire_de_chargement.h"
#include "chargement/noyaux.h"
#include "chargement/source.h"
#include "graphe/struct.h"

// Les regles d'un chargement. origine : le fichier s'ecrit par-dessus le graphe present
// (les cases qu'il ne fixe pas gardent leur valeur), ses sommets vont de 0 a 99.
// fichier_seul : le graphe est celui du fichier et lui seul, ses sommets vont de 0 au
// nombre qu'il annonce moins un, et la raison d'une faute nomme aussi la premiere ligne
// qui ne tient pas de triplets (Lignes_des_triplets) la ou des lignes en tiennent, et
// memoire.Moins_un() marque, apres la lecture, chaque case ecrite par un triplet de poids
// -1.
enum class Regles { origine, fichier_seul };

struct Chargement {
    enum Etat {
        charge,
        introuvable,  // aucun fichier de ce nom, ou un nom portant un octet nul
        dossier,
        interdit,         // la lecture est refusee au compte
        inouvrable,       // une autre erreur du systeme a l'ouverture (code_systeme)
        entree_standard,  // fichier seul : le flux de l'entree standard (Fichier_lu::Entree_standard)
        invalide,
    };
    Etat etat;
    // Si invalide, pourquoi : ou est la faute ("ligne 3, entier attendu.") ou
    // "erreur de lecture du fichier." si une lecture a echoue (ou la relecture qui
    // compte les lignes d'une source relisible).
    std::string raison;
    long code_systeme = 0;  // inouvrable : le code du systeme (fichier.h le cite)
};

// Lit le graphe de source dans m, en place : selon les regles, par-dessus m ou sur un
// graphe vide, diagonale des sommets a 0 puis triplets dans l'ordre. Tout ou rien : si le texte n'est pas un
// graphe valide ou ne peut etre lu jusqu'a son -1 final, m reste tel quel. La source
// n'est plus lue des que le -1 final et l'octet qui le suit sont lus ; ce qui suit le
// -1 ne change pas le resultat, meme si un noyau en decode une partie deja dans le
// tampon. Le resultat ne depend pas du noyau des lots. Seul le message d'une faute
// alloue.
Chargement Lire_graphe(Source& source, Matrice& m, Memoire_de_chargement& memoire,
                       const Noyau& noyau = Noyau_par_defaut(), Regles regles = Regles::origine);

// Ouvre le fichier nom et le lit comme Lire_graphe ; s'il ne s'ouvre pas, l'etat dit
// pourquoi.
Chargement Charge_fichier(const std::string& nom, Matrice& m, Memoire_de_chargement& memoire,
                          const Noyau& noyau = Noyau_par_defaut(), Regles regles = Regles::origine);

#endif
