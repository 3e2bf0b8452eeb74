// Les colonnes de l'editeur face a wcwidth de la glibc, sur chaque point de code : les
// seuls ecarts sont ceux qui sont voulus.
#include <gnu/libc-version.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "commun/largeurs_unicode.h"
#include "commun/utf8.h"

namespace {

// Both ends are included, so a single point has debut equal to fin.
struct Ecart {
    std::uint32_t debut, fin;
    const char* raison;
};

// La glibc de Debian 12 (2.36, Unicode 14) face a nos tables (Unicode 15).
const Ecart VOULUS[] = {
    {0x0000, 0x0000, "NUL : un caractere de commande, echappe"},
    {0x061C, 0x061C, "commande de sens d'ecriture, echappee"},
    {0x200E, 0x200F, "commandes de sens d'ecriture, echappees"},
    {0x202A, 0x202E, "commandes de sens d'ecriture, echappees"},
    {0x180E, 0x180E, "separateur de voyelle mongol, sans chasse et sans dessin : echappe"},
    {0x200B, 0x200B, "espace sans chasse, invisible : echappee"},
    {0x2060, 0x2064, "gluon de mots et operateurs invisibles : echappes"},
    {0x2066, 0x206F, "commandes de sens d'ecriture et formes obsoletes invisibles : echappees"},
    {0xFEFF, 0xFEFF, "espace insecable sans chasse (marque d'ordre des octets), invisible : echappee"},
    {0xFFF9, 0xFFFB, "commandes d'annotation interlineaire : echappees"},
    {0x13430, 0x1343F, "commandes de format des hieroglyphes : echappees"},
    {0x1BCA0, 0x1BCA3, "commandes de format de la stenographie Duployan : echappees"},
    {0x1D173, 0x1D17A, "commandes de format musicales : echappees"},
    {0xE0001, 0xE0001, "etiquette de langue, invisible : echappee"},
    {0xE0020, 0xE007F, "etiquettes, invisibles : echappees"},
    {0x3248, 0x324F, "East_Asian_Width A : la glibc les elargit, pas Unicode"},
    {0x4DC0, 0x4DFF, "hexagrammes du Yi King, East_Asian_Width N en Unicode 15"},
};

// Pads to at least four digits: 0x41 gives U+0041. The longest text, U+10FFFF, needs 8 characters
// and its terminator, which fit in 16 bytes.
std::string Hexa(std::uint32_t point) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "U+%04X", static_cast<unsigned>(point));
    return texte;
}

TEST(Largeurs, CommeLaGlibcSaufLesEcartsVoulus) {
    // wcwidth depends on LC_CTYPE, so without a UTF-8 locale its answers would say nothing about
    // these points.
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "pas de locale C.UTF-8 ici";
    const std::string glibc = gnu_get_libc_version();
    std::string ecarts;
    int inconnus_de_la_glibc = 0;
    for (std::uint32_t point = 0; point <= 0x10FFFF; ++point) {
        // Surrogates are not characters in their own right, so neither side is asked for their
        // width.
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        const int attendu = wcwidth(static_cast<wchar_t>(point));
        const int obtenu = Colonnes(point);
        if (attendu == obtenu) continue;
        // -1 pour la glibc : un point qu'elle ne connait pas (plus recent, ou non attribue).
        if (attendu < 0) {
            // Points where both sides say -1 have already left at the equality test, so this
            // counts only those that glibc refuses and the editor answers otherwise.
            ++inconnus_de_la_glibc;
            continue;
        }
        bool voulu = false;
        // A range permits a difference without requiring one: a listed point whose widths agree
        // never gets here.
        for (const Ecart& e : VOULUS) voulu = voulu || (point >= e.debut && point <= e.fin);
        // Caps the report at about 2000 bytes; the loop still runs to the end so that the count of
        // unknown points is complete.
        if (!voulu && ecarts.size() < 2000)
            ecarts += Hexa(point) + " : glibc " + std::to_string(attendu) + ", editeur " + std::to_string(obtenu) + "\n";
    }
    // The locale belongs to the whole process, so it goes back to "C", the one a program starts
    // with, before other tests run.
    std::setlocale(LC_CTYPE, "C");
    std::printf("Unicode %s, glibc %s : %d points inconnus de la glibc\n", VERSION_UNICODE, glibc.c_str(),
                inconnus_de_la_glibc);
    // Differences fail the test only on glibc 2.36, for which VOULUS is written. Another version
    // skips and shows them, or passes if there are none.
    if (glibc != "2.36" && !ecarts.empty())
        GTEST_SKIP() << "glibc " << glibc << " : une autre version d'Unicode ; ecarts :\n" << ecarts;
    EXPECT_EQ(ecarts, "");
}

}  // namespace
