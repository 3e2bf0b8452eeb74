// Lecture des entiers d'un texte a travers un tampon fixe : la memoire ne depend pas de
// la taille du texte. Deux chemins, aux memes regles (entier.h) : l'entier suivant, lu
// octet a octet, et des lots de plusieurs entiers lus d'un coup par un noyau la ou rien
// n'est douteux, par un noyau de la table (noyaux.h).
#ifndef GRAPHE_TAMPON_H
#define GRAPHE_TAMPON_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "chargement/noyaux.h"
#include "chargement/source.h"
#include "commun/entier.h"

class Tampon {
public:
    // zone : capacite + 1 octets (capacite >= 1), au tampon pour toute sa vie ; rien n'y
    // est ecrit d'avance. noyau : celui des lots.
    Tampon(Source& source, char* zone, std::ptrdiff_t capacite, Fonction_lot noyau);

    // L'entier suivant, par Lire_entier_formate.
    Lecture Suivant(std::int32_t& valeur);

    // La ligne ou commence ce que le dernier Suivant a lu (l'entier ou la faute), ou 0
    // comme Ligne_de.
    std::int64_t Ligne_du_suivant();

    // Lit d'un coup, a partir de la position courante (rendue dans debut), des entiers
    // que Suivant lirait a l'identique et avance d'autant ; rend leur nombre (au plus
    // LOT_MAX). 0 : rien n'est sur ici, c'est a Suivant de lire l'entier suivant. Ne lit
    // jamais la source : seul Suivant la lit, quand il lui faut l'octet suivant.
    std::size_t Lot(Valeurs_du_lot& lot, const char*& debut);

    // Le premier chiffre du i-ieme entier (a partir de 0) du lot lu depuis debut.
    static const char* Entier_du_lot(const char* debut, std::size_t i);

    // Numero (a partir de 1) de la ligne d'une position du tampon, qui ne precede ni
    // celle de l'appel precedent ni le dernier rechargement ; 0 si une source relisible
    // n'a pu etre relue jusqu'au tampon (fichier raccourci entre-temps, erreur).
    std::int64_t Ligne_de(const char* position);

    // Le texte depuis son debut, donne par morceaux a recoit(debut, fin) tant qu'il rend
    // vrai : relu si la source se relit, sinon ses lignes entieres que le tampon tient
    // encore (s'il n'a jamais ete recharge que pour voir la fin). Faux si le debut n'est
    // plus la ou si une relecture echoue. Apres une faute seulement : le tampon n'est plus
    // lu ensuite.
    template <class Recoit>
    bool Relit_le_texte(Recoit&& recoit);

    // Le texte que le tampon tient depuis le debut de la source, s'il n'a jamais ete
    // recharge par-dessus : la source ne le redonnera pas s'il ne se relit pas. Faux sinon.
    bool Debut_tenu(std::string& texte) const {
        if (decalage_ > 0) return false;
        texte.assign(static_cast<const char*>(donnees_), fin_);
        return true;
    }

    // Vrai si une lecture de la source a echoue : la fin du texte vue ensuite n'est pas
    // la fin du fichier.
    bool Erreur() const { return erreur_; }

    // Source de Lire_entier_formate.
    int Courant() { return p_ < fin_ || Recharge() ? static_cast<unsigned char>(*p_) : FIN_DU_TEXTE; }
    int Avance() {
        ++p_;
        return Courant();
    }

private:
    // Tampon entierement examine : le remplit d'une lecture de la source ; faux si rien
    // n'est venu. Apres la fin ou une erreur, la source n'est plus lue.
    bool Recharge();

    // Fins de ligne des octets [0, fin) de la source, relus ; -1 si la relecture echoue.
    std::int64_t Fins_de_ligne_relues(std::uint64_t fin);

    Source& source_;
    // Une source relisible ne fait compter les lignes qu'a une faute ; une autre les fait
    // compter a chaque rechargement, avant que le tampon ne les oublie.
    const bool relisible_;
    const std::ptrdiff_t capacite_;
    const Fonction_lot noyau_;
    char* const donnees_;
    const char* p_;       // prochain octet a examiner
    const char* fin_;     // fin des octets lus ; *fin_ vaut SENTINELLE
    const char* compte_;  // les fins de ligne qui le precedent sont dans lignes_
    std::int64_t lignes_ = 0;
    bool lignes_connues_ = true;  // faux : lignes_ reste a relire (source relisible)
    std::uint64_t decalage_ = 0;  // octets de la source avant le tampon
    // Le debut du dernier Suivant : sa position, sa ligne (si la source n'est pas
    // relisible), et les fins de ligne sautees avant l'entier.
    std::uint64_t suivant_position_ = 0;
    std::int64_t suivant_ligne_ = 0, suivant_sautees_ = 0;
    bool epuise_ = false;  // la source ne donnera plus rien
    bool erreur_ = false;
};

template <class Recoit>
bool Tampon::Relit_le_texte(Recoit&& recoit) {
    if (!relisible_) {
        if (decalage_ > 0) return false;
        // Avant la fin du texte, la derniere ligne du tampon peut continuer au-dela : elle
        // n'est pas donnee.
        const char* fin = fin_;
        if (!epuise_)
            while (fin > donnees_ && fin[-1] != '\n') --fin;
        recoit(static_cast<const char*>(donnees_), fin);
        return true;
    }
    char relus[16384];
    for (std::uint64_t position = 0;;) {
        std::size_t lus = 0;
        if (!source_.Relit(position, relus, sizeof relus, lus)) return false;
        if (lus == 0 || !recoit(static_cast<const char*>(relus), static_cast<const char*>(relus + lus))) return true;
        position += lus;
    }
}

#endif
