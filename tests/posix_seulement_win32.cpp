// Sous Windows, les tests propres a POSIX sont inscrits et sautes, pour que chaque voie
// montre la meme liste.
#include <gtest/gtest.h>

namespace {

#define POSIX_SEULEMENT(suite, nom) \
    TEST(suite, nom) { GTEST_SKIP() << "POSIX seulement"; }

POSIX_SEULEMENT(Signaux, OuvertureEtLectureInterrompues)
POSIX_SEULEMENT(Largeurs, CommeLaGlibcSaufLesEcartsVoulus)
POSIX_SEULEMENT(SauvegardePosix, LienEtPermissions)
POSIX_SEULEMENT(SauvegardePosix, NomLePlusLong)
POSIX_SEULEMENT(SauvegardePosix, NomsHostiles)
POSIX_SEULEMENT(SauvegardePosix, DossierInterditEtLimiteDeTaille)
POSIX_SEULEMENT(SauvegardePosix, CtrlCPendantLEcriture)
POSIX_SEULEMENT(SauvegardePosix, DotLuParGraphviz)

}  // namespace
