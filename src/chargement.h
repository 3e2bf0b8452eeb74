// Chargement d'un graphe depuis un fichier texte : le nombre de sommets, des triplets
// depart arrivee valeur, puis -1.
#ifndef GRAPHE_CHARGEMENT_H
#define GRAPHE_CHARGEMENT_H

#include <cstddef>
#include <memory>
#include <string>

#include "noyaux.h"
#include "source.h"
#include "struct.h"

// Octets du tampon de lecture du programme : lu d'un appel systeme, il tient dans le
// cache de second niveau.
constexpr std::ptrdiff_t CAPACITE_TAMPON = 131072;

struct Chargement {
    enum Etat { charge, introuvable, invalide };
    Etat etat;
    // Si invalide, pourquoi : ou est la faute ("ligne 3, entier attendu.") ou
    // "erreur de lecture du fichier." si une lecture a echoue (ou la relecture qui
    // compte les lignes d'une source relisible).
    std::string raison;
};

// Memoire de travail des chargements, allouee une fois et reprise par chacun : le tampon
// de lecture (Capacite() octets, au moins 1, et la sentinelle ; rien n'y est ecrit
// d'avance) et la copie du graphe en cours de lecture.
class Memoire_de_chargement {
public:
    explicit Memoire_de_chargement(std::ptrdiff_t capacite = CAPACITE_TAMPON);

    std::ptrdiff_t Capacite() const { return capacite_; }
    char* Octets() { return octets_.get(); }
    Matrice& Copie() { return *copie_; }

private:
    std::ptrdiff_t capacite_;
    std::unique_ptr<char[]> octets_;
    std::unique_ptr<Matrice> copie_;
};

// Lit le graphe de source dans m, en place et sans l'effacer d'abord : diagonale des
// sommets a 0 puis triplets dans l'ordre. Tout ou rien : si le texte n'est pas un
// graphe valide ou ne peut etre lu jusqu'a son -1 final, m reste tel quel. La source
// n'est plus lue des que le -1 final et l'octet qui le suit sont lus ; ce qui suit le
// -1 ne change pas le resultat, meme si un noyau en decode une partie deja dans le
// tampon. Le resultat ne depend pas du noyau des lots. Seul le message d'une faute
// alloue.
Chargement Lire_graphe(Source& source, Matrice& m, Memoire_de_chargement& memoire,
                       const Noyau& noyau = Noyau_par_defaut());

// Ouvre le fichier nom et le lit comme Lire_graphe. Un nom qui ne designe pas un
// fichier lisible (absent, dossier, octet nul) donne introuvable.
Chargement Charge_fichier(const std::string& nom, Matrice& m, Memoire_de_chargement& memoire,
                          const Noyau& noyau = Noyau_par_defaut());

#endif
