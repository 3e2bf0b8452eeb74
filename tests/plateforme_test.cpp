// Ce sur quoi tourne la suite, face a ce que sa construction annonce : une etape de
// l'integration continue qui tournerait ailleurs que prevu echoue au lieu de passer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "chargement/noyaux.h"
#include "graphe/noyaux_des_paires.h"
#if !defined(_WIN32)
#include "terminal/edition.h"
#endif

namespace {

// Le lien du programme construit, lu dans son fichier : "partage" s'il demande un
// chargeur (ELF : en-tete PT_INTERP) ou une bibliotheque C++ en DLL (PE), "statique"
// sinon.
std::string Lien_du_programme(const std::string& chemin) {
    // Binary mode keeps every byte at its offset; text mode on Windows would translate line ends.
    std::ifstream f(chemin, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The fixed header reads below end at 0x38 + 2 = 58 at most, so 64 bytes cover them. A file
    // that does not open gives an empty string and stops here too.
    if (octets.size() < 64) return "illisible";
    if (octets.compare(0, 4, "\x7f" "ELF") == 0) {
        const bool large = octets[4] == 2, gros = octets[5] == 2;
        // Assembles the value from its most significant byte down, whatever the host's own order.
        // For the bytes 40 00 of a little-endian file, k = 0 takes 00 and k = 1 takes 40, giving
        // 0x40 = 64. The caller must make sure the range lies inside octets.
        const auto entier = [&](std::size_t position, int taille) {
            std::uint64_t v = 0;
            for (int k = 0; k < taille; ++k) {
                // Without the unsigned cast, a byte of 0x80 or more could be sign-extended and
                // overwrite the higher bits of v.
                const auto octet = static_cast<unsigned char>(octets[position + static_cast<std::size_t>(gros ? k : taille - 1 - k)]);
                v = v << 8 | octet;
            }
            return v;
        };
        // Offset of the program header table, then the size and number of its entries; 32-bit and
        // 64-bit headers keep them at different places.
        const std::uint64_t debut = large ? entier(0x20, 8) : entier(0x1C, 4);
        const std::uint64_t taille = entier(large ? 0x36 : 0x2A, 2), nombre = entier(large ? 0x38 : 0x2C, 2);
        // An entry is read only if it fits whole in the file: with debut 64 and taille 56, entry 1
        // spans 120 to 176. Its first four bytes are its type, and 3 is PT_INTERP.
        for (std::uint64_t k = 0; k < nombre; ++k)
            if (debut + (k + 1) * taille <= octets.size() && entier(debut + k * taille, 4) == 3) return "partage";
        return "statique";
    }
    // A PE file names the DLLs it imports in plain text, so a search through all the bytes is
    // enough.
    for (const char* dll : {"libstdc++-6.dll", "libgcc_s_seh-1.dll", "libwinpthread-1.dll"})
        if (octets.find(dll) != std::string::npos) return "partage";
    return "statique";
}

std::map<std::string, std::string> Plateforme() {
    std::map<std::string, std::string> p;
#if defined(_WIN32)
    p["systeme"] = "windows";
#elif defined(__linux__)
    p["systeme"] = "linux";
#else
    p["systeme"] = "autre";
#endif
#if defined(__x86_64__)
    p["architecture"] = "x86_64";
#elif defined(__aarch64__)
    p["architecture"] = "aarch64";
#elif defined(__s390x__)
    p["architecture"] = "s390x";
#else
    p["architecture"] = "autre";
#endif
#if defined(_LIBCPP_VERSION)
    p["bibliotheque"] = "libc++";
#elif defined(__GLIBCXX__)
    p["bibliotheque"] = "libstdc++";
#else
    p["bibliotheque"] = "autre";
#endif
    // L'ordre des octets tel que le processeur le fait, pas tel que le compilateur le dit.
    const std::uint32_t un = 1;
    unsigned char premier;
    std::memcpy(&premier, &un, 1);
    p["octets"] = premier == 1 ? "petit-boutiste" : "gros-boutiste";
    std::string noyaux;
    // Names are joined in table order and later compared as text, so an expected list must follow
    // the same order.
    for (const Noyau& noyau : Noyaux()) noyaux += (noyaux.empty() ? "" : "+") + std::string(noyau.nom);
    p["noyaux"] = noyaux;
    p["noyau"] = Noyau_par_defaut().nom;
    std::string paires;
    for (const Noyau_des_paires& noyau : Noyaux_des_paires()) paires += (paires.empty() ? "" : "+") + std::string(noyau.nom);
    p["paires"] = paires;
#if defined(_WIN32)
    p["edition"] = "console";  // celle de la console Windows
#else
    p["edition"] = EDITION;
#endif
    p["lien"] = Lien_du_programme(GRAPHE_CHEMIN);
    return p;
}

// Only the keys named in the expectation are checked; the other facts appear just in the messages.
TEST(Plateforme, Attendue) {
    const std::map<std::string, std::string> constatee = Plateforme();
    std::string description;
    for (const auto& [cle, valeur] : constatee) description += cle + "=" + valeur + " ";
    std::istringstream attendue(GRAPHE_PLATEFORME_ATTENDUE);
    std::string paire;
    int verifiees = 0;
    while (attendue >> paire) {
        // Counted before the pair is judged, so an unknown key fails the test and is not taken for
        // an empty expectation, which skips.
        ++verifiees;
        const std::size_t egal = paire.find('=');
        const auto trouvee = constatee.find(paire.substr(0, egal));
        if (egal == std::string::npos || trouvee == constatee.end()) {
            ADD_FAILURE() << "attente inconnue : " << paire;
            continue;
        }
        std::string valeur = paire.substr(egal + 1);
        // The word "construits" stands for the list that the build supplies, so the table must
        // then match that list exactly.
        if (paire == "noyaux=construits") valeur = GRAPHE_NOYAUX_CONSTRUITS;
        if (paire == "paires=construits") valeur = GRAPHE_PAIRES_CONSTRUITS;
        EXPECT_EQ(trouvee->second, valeur) << trouvee->first << " ; constate : " << description;
    }
    if (verifiees == 0) GTEST_SKIP() << "aucune plateforme attendue ; constate : " << description;
    if (!HasFailure()) std::printf("Plateforme conforme : %s\n", description.c_str());
}

}  // namespace
