/*
 * Builds the kernel list once, portable first, and takes its last entry as default.
 */
#include "noyaux.h"

const std::vector<Noyau>& Noyaux() {
    static const std::vector<Noyau> noyaux = [] {
        std::vector<Noyau> n{{"portable", Lot_portable}};
        Ajoute_noyaux_du_processeur(n);
        return n;
    }();
    return noyaux;
}

const Noyau& Noyau_par_defaut() { return Noyaux().back(); }
