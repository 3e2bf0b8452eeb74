#include "chargement/noyaux.h"

#include "commun/table_de_noyaux.h"

// Chaque fichier d'un jeu d'instructions donne son noyau et sa verification du
// processeur ; la construction le compile pour toute cible de cette famille de
// processeurs (x86-64 pour AVX-512) et le nomme alors ici par GRAPHE_NOYAU_<NOM> ; a
// l'execution, seul un processeur qui a ce jeu le prend.
#ifdef GRAPHE_NOYAU_AVX512
std::size_t Lot_avx512(const char* debut, const char* fin, Valeurs_du_lot& lot, const char*& apres);
bool Processeur_avx512();
#endif

namespace {

const Entree_de_noyau<Noyau> TABLE[] = {
    {{"portable", Lot_portable}, Partout, 0},
#ifdef GRAPHE_NOYAU_AVX512
    {{"avx512", Lot_avx512}, Processeur_avx512, 1},
#endif
};

}  // namespace

const std::vector<Noyau>& Noyaux() {
    static const std::vector<Noyau> noyaux = Noyaux_executes(TABLE);
    return noyaux;
}

const Noyau& Noyau_par_defaut() { return Noyaux().back(); }
