// Source des octets d'un fichier de graphe : le chargement ne lit que par elle.
#ifndef GRAPHE_SOURCE_H
#define GRAPHE_SOURCE_H

#include <cstddef>

class Source {
public:
    static constexpr std::ptrdiff_t FIN = 0;
    static constexpr std::ptrdiff_t ERREUR = -1;

    virtual ~Source() = default;

    // Une seule lecture du systeme : copie au plus n octets (n >= 1) dans octets et rend
    // leur nombre, ou FIN a la fin du fichier, ou ERREUR si la lecture a echoue. Rend ce
    // qui est deja la sans attendre de remplir n : un tube qui reste ouvert apres les
    // octets utiles ne bloque que la lecture qui en demande d'autres.
    virtual std::ptrdiff_t Lit(char* octets, std::size_t n) = 0;
};

#endif
