// Les sequences UTF-8 et leur place a l'ecran : le decoupage des octets en points de
// code valides, et les colonnes qu'un terminal donne a chacun.
#ifndef GRAPHE_UTF8_H
#define GRAPHE_UTF8_H

#include <cstddef>
#include <cstdint>
#include <string>

// Longueur de la sequence UTF-8 valide qui commence en o (au plus reste octets), son point
// de code dans point ; 0 si elle n'est pas valide (octet de suite, forme trop longue,
// surrogat, au-dela de U+10FFFF, sequence coupee).
std::size_t Sequence_utf8(const unsigned char* o, std::size_t reste, std::uint32_t& point);

// Colonnes que prend le point de code a un terminal : 0 pour une marque combinante ou un
// caractere sans chasse, 2 pour un caractere large d'Asie de l'Est ou un emoji, 1 sinon ;
// -1 pour ce qui est a echapper : un caractere de commande (C0, DEL, C1), que le terminal
// executerait, ou un invisible de largeurs_unicode.h (outils/largeurs_unicode.py dit
// lesquels), qui reordonnerait ou cacherait ce qu'un nom contient.
int Colonnes(std::uint32_t point);

// Une unite d'un texte a l'ecran : un point de code valide, ou un octet seul qui n'en
// forme pas.
struct Unite {
    std::size_t octets;
    int colonnes;   // a l'ecran ; 4 par octet echappe
    bool echappee;  // ecrite \xHH
};

// L'unite qui commence en position ; precedente_telle : l'unite d'avant est affichee
// telle quelle (une marque combinante s'y accroche, sinon elle est echappee).
Unite Decoupe(const std::string& texte, std::size_t position, bool precedente_telle);

// L'unite u, qui commence en position du texte, ajoutee a sortie telle qu'a l'ecran.
void Ecrit_unite(std::string& sortie, const std::string& texte, std::size_t position, const Unite& u);

// visite(position, unite) pour chaque unite du texte, dans l'ordre, tant qu'elle rend vrai.
template <class Visite>
void Pour_chaque_unite(const std::string& texte, Visite&& visite) {
    bool telle = false;
    for (std::size_t p = 0; p < texte.size();) {
        const Unite u = Decoupe(texte, p, telle);
        if (!visite(p, u)) return;
        telle = !u.echappee;
        p += u.octets;
    }
}

// Le texte entier ajoute a sortie tel que l'editeur de ligne le dessine : ce qu'un
// terminal executerait ou ne montrerait pas (octets hors de l'UTF-8, commandes, sens
// d'ecriture, marque combinante sans base) ecrit \xHH, le reste tel quel.
void Ecrit_affiche(std::string& sortie, const std::string& texte);

// Le texte tel qu'Ecrit_affiche l'ecrit : ce que le dialogue cite de ce qui a ete tape ou
// donne (un nom, un argument, une reponse).
inline std::string Texte_affiche(const std::string& texte) {
    std::string affiche;
    Ecrit_affiche(affiche, texte);
    return affiche;
}

#endif
