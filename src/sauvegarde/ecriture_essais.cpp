/*
 * Holds one requested step failure, which the first matching query consumes.
 */
#include "sauvegarde/ecriture_essais.h"

namespace {
Etape_d_ecriture etape_demandee = Etape_d_ecriture::aucune;
}

void Fait_echouer(Etape_d_ecriture etape) { etape_demandee = etape; }

bool Etape_en_echec(Etape_d_ecriture etape) {
    if (etape_demandee != etape || etape == Etape_d_ecriture::aucune) return false;
    // Disarmed here, so repeating the step passes unless rearmed.
    etape_demandee = Etape_d_ecriture::aucune;
    return true;
}
