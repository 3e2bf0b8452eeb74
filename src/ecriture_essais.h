// Pour les tests seulement : faire echouer une etape de l'ecriture (ecriture.h), sur
// tout systeme, la ou strace ne peut pas mettre l'appel reel en echec (Windows).
#ifndef GRAPHE_ECRITURE_ESSAIS_H
#define GRAPHE_ECRITURE_ESSAIS_H

// Les etapes de l'ecriture. La prochaine ecriture echoue a l'etape donnee, avant son
// appel reel, comme sur une erreur d'entree-sortie ; Etape::aucune l'annule.
enum class Etape { aucune, creation, proprietaire, permissions, attributs, ecriture, synchronisation, fermeture, remplacement };
void Fait_echouer(Etape etape);

#endif
