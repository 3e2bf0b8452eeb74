// Pour les tests seulement : faire echouer une etape de l'ecriture (ecriture.h), sur
// tout systeme, la ou strace ne peut pas mettre l'appel reel en echec (Windows). Compile
// dans la bibliotheque des tests (GRAPHE_ESSAIS) ; dans celle du programme, aucune
// etape n'echoue jamais ainsi et Fait_echouer n'existe pas.
#ifndef GRAPHE_ECRITURE_ESSAIS_H
#define GRAPHE_ECRITURE_ESSAIS_H

// Les etapes de l'ecriture.
enum class Etape_d_ecriture {
    aucune,
    creation,
    proprietaire,
    permissions,
    attributs,
    ecriture,
    synchronisation,
    fermeture,
    remplacement
};

#ifdef GRAPHE_ESSAIS
// La prochaine ecriture echoue a l'etape donnee, avant son appel reel, comme sur une
// erreur d'entree-sortie ; Etape_d_ecriture::aucune l'annule.
void Fait_echouer(Etape_d_ecriture etape);
// Vrai une fois, a l'etape demandee par Fait_echouer.
bool Etape_en_echec(Etape_d_ecriture etape);
#else
constexpr bool Etape_en_echec(Etape_d_ecriture) { return false; }
#endif

#endif
