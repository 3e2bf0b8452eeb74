// Source des octets d'un fichier de graphe : le chargement ne lit que par elle.
#ifndef GRAPHE_SOURCE_H
#define GRAPHE_SOURCE_H

#include <cstddef>
#include <cstdint>

class Source {
public:
    virtual ~Source() = default;

    // Une seule lecture du systeme : copie au plus n octets (n >= 1) dans octets et met
    // leur nombre dans lus, 0 a la fin du fichier ; faux si la lecture a echoue. Rend ce
    // qui est deja la sans attendre de remplir n : un tube qui reste ouvert apres les
    // octets utiles ne bloque que la lecture qui en demande d'autres.
    virtual bool Lit(char* octets, std::size_t n, std::size_t& lus) = 0;

    // Vrai si la source se relit (un fichier ordinaire, pas un tube) : le chargement ne
    // compte alors les lignes qu'une fois une faute trouvee, en relisant ce qui la precede,
    // et non a chaque lecture.
    virtual bool Relisible() const { return false; }

    // Une lecture des octets a partir de position (depuis le debut), comme Lit, sans
    // changer ce que Lit donnera ensuite ; faux si elle a echoue.
    virtual bool Relit(std::uint64_t /*position*/, char* /*octets*/, std::size_t /*n*/, std::size_t& lus) {
        lus = 0;
        return false;
    }
};

#endif
