#include "sauvegarde/ecriture_essais.h"

namespace {
Etape etape_demandee = Etape::aucune;
}

void Fait_echouer(Etape etape) { etape_demandee = etape; }

bool Etape_en_echec(Etape etape) {
    if (etape_demandee != etape || etape == Etape::aucune) return false;
    etape_demandee = Etape::aucune;
    return true;
}
