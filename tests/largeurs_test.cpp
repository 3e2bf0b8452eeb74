// Les colonnes de l'editeur sur chaque point de code : ce qui est echappe, sur tout
// systeme ; face a wcwidth de la glibc la ou elle est, les seuls ecarts sont ceux qui
// sont voulus.
#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <gnu/libc-version.h>
#endif

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "commun/largeurs_unicode.h"
#include "commun/utf8.h"

namespace {

struct Ecart {
    std::uint32_t debut, fin;
    bool echappe;  // -1 pour l'editeur, sur toute glibc
    const char* raison;
};

// La glibc de Debian 12 (2.36, Unicode 14) face a nos tables (Unicode 15).
const Ecart VOULUS[] = {
    {0x0000, 0x0000, true, "NUL : un caractere de commande"},
    {0x061C, 0x061C, true, "commande de sens d'ecriture"},
    {0x200E, 0x200F, true, "commandes de sens d'ecriture"},
    {0x202A, 0x202E, true, "commandes de sens d'ecriture"},
    {0x180E, 0x180E, true, "separateur de voyelle mongol, sans chasse et sans dessin"},
    {0x200B, 0x200B, true, "espace sans chasse, invisible"},
    {0x2060, 0x2064, true, "gluon de mots et operateurs invisibles"},
    {0x2066, 0x206F, true, "commandes de sens d'ecriture et formes obsoletes invisibles"},
    {0xFEFF, 0xFEFF, true, "espace insecable sans chasse (marque d'ordre des octets), invisible"},
    {0xFFF9, 0xFFFB, true, "commandes d'annotation interlineaire"},
    {0x13430, 0x1343F, true, "commandes de format des hieroglyphes"},
    {0x1BCA0, 0x1BCA3, true, "commandes de format de la stenographie Duployan"},
    {0x1D173, 0x1D17A, true, "commandes de format musicales"},
    {0xE0001, 0xE0001, true, "etiquette de langue, invisible"},
    {0xE0020, 0xE007F, true, "etiquettes, invisibles"},
    {0x3248, 0x324F, false, "East_Asian_Width A : la glibc les elargit, pas Unicode"},
    {0x4DC0, 0x4DFF, false, "hexagrammes du Yi King, East_Asian_Width N en Unicode 15"},
};

// Les caracteres de commande : C0, DEL et C1.
bool Est_commande(std::uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

std::string Hexa(std::uint32_t point) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "U+%04X", static_cast<unsigned>(point));
    return texte;
}

// Sur toute glibc, un caractere de commande et chaque ecart voulu echappe sont echappes :
// aucune autre table ne le dit, la regle est ici.
TEST(Largeurs, CommandesEtInvisiblesEchappes) {
    std::string fautes;
    for (std::uint32_t point = 0; point <= 0x10FFFF; ++point) {
        bool echappe = Est_commande(point);
        for (const Ecart& e : VOULUS) echappe = echappe || (e.echappe && point >= e.debut && point <= e.fin);
        if (echappe && Colonnes(point) != -1 && fautes.size() < 2000)
            fautes += Hexa(point) + " : " + std::to_string(Colonnes(point)) + " colonnes, et non echappe\n";
    }
    EXPECT_EQ(fautes, "");
}

// Chaque point que la glibc mesure (wcwidth >= 0) a ses colonnes, sauf les ecarts voulus ;
// ceux qu'elle ne mesure pas (commandes, points non attribues ou trop recents pour elle)
// sont comptes et dits, les commandes jugees par le test precedent. Sur une autre glibc
// que celle de Debian 12, une autre version d'Unicode : les ecarts sont dits, et le test
// saute.
TEST(Largeurs, CommeLaGlibcSaufLesEcartsVoulus) {
#ifndef __GLIBC__
    GTEST_SKIP() << "pas de glibc ici";
#else
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) GTEST_SKIP() << "pas de locale C.UTF-8 ici";
    const std::string glibc = gnu_get_libc_version();
    std::string ecarts;
    int compares = 0, non_mesures = 0;
    for (std::uint32_t point = 0; point <= 0x10FFFF; ++point) {
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        const int attendu = wcwidth(static_cast<wchar_t>(point));
        if (attendu < 0) {
            ++non_mesures;
            continue;
        }
        ++compares;
        const int obtenu = Colonnes(point);
        if (attendu == obtenu) continue;
        bool voulu = false;
        for (const Ecart& e : VOULUS) voulu = voulu || (point >= e.debut && point <= e.fin);
        if (!voulu && ecarts.size() < 2000)
            ecarts += Hexa(point) + " : glibc " + std::to_string(attendu) + ", editeur " + std::to_string(obtenu) + "\n";
    }
    std::setlocale(LC_CTYPE, "C");
    std::printf("Unicode %s, glibc %s : %d points compares, %d que la glibc ne mesure pas (non compares)\n",
                VERSION_UNICODE, glibc.c_str(), compares, non_mesures);
    EXPECT_GT(compares, 200000);
    if (glibc != "2.36" && !ecarts.empty())
        GTEST_SKIP() << "glibc " << glibc << " : une autre version d'Unicode ; ecarts non juges :\n" << ecarts;
    EXPECT_EQ(ecarts, "");
#endif
}

}  // namespace
