#include "chargement.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "entier.h"

// Les fenetres de 64 octets se classent avec SSE2 et les chiffres se convertissent par
// mots de 8 octets petit-boutistes ; ailleurs, tout passe par la lecture octet a octet.
#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#include <emmintrin.h>
#define GRAPHE_FENETRES 1
#else
#define GRAPHE_FENETRES 0
#endif

namespace {

// Le texte passe par un tampon fixe : la memoire ne depend pas de sa taille. Chaque
// fin de ligne est comptee une fois, par Ligne_de ou, pour les fenetres, par Compte.
class Tampon {
public:
    static constexpr std::ptrdiff_t CAPACITE = 1 << 16;
    static constexpr std::ptrdiff_t FENETRE = 64;

    explicit Tampon(std::streambuf& source) : source_(source) {}

    // Source de Lire_entier_formate, a partir de p.
    int Courant() { return p < fin_ || Recharge() ? static_cast<unsigned char>(*p) : FIN_DU_TEXTE; }
    int Avance() {
        ++p;
        return Courant();
    }

    // Vrai si les FENETRE octets a partir de p sont lisibles, apres rechargement au besoin.
    bool Fenetre() { return Fenetre_pleine() || (Recharge() && Fenetre_pleine()); }
    bool Fenetre_pleine() const { return fin_ - p >= FENETRE; }

    // Numero (a partir de 1) de la ligne de position, qui ne precede ni p ni le
    // dernier appel.
    long Ligne_de(const char* position) {
        lignes_ += std::count(compte_, position, '\n');
        compte_ = position;
        return lignes_ + 1;
    }

    // Avance le compte jusqu'a position (comme Ligne_de), qui suit le dernier compte
    // de fins_de_ligne fins de ligne.
    void Compte(const char* position, long fins_de_ligne) {
        lignes_ += fins_de_ligne;
        compte_ = position;
    }

    const char* p = donnees_;  // prochain octet a examiner

private:
    // Garde les octets a partir de p et complete le tampon ; faux si rien n'est venu.
    bool Recharge() {
        if (epuise_) return false;
        Ligne_de(p);
        const std::ptrdiff_t reste = fin_ - p;
        std::memmove(donnees_, p, static_cast<std::size_t>(reste));
        p = compte_ = donnees_;
        fin_ = donnees_ + reste;
        const std::streamsize lus = source_.sgetn(donnees_ + reste, CAPACITE - reste);
        if (lus <= 0) {
            epuise_ = true;
            return false;
        }
        fin_ += lus;
        return true;
    }

    std::streambuf& source_;
    bool epuise_ = false;
    long lignes_ = 0;           // fins de ligne avant compte_
    // Marge : un mot de 8 octets peut etre lu a partir du dernier octet d'une fenetre.
    char donnees_[CAPACITE + 16] = {};
    const char* fin_ = donnees_;
    const char* compte_ = donnees_;
};

// Ce que le fichier attend a chaque entier : le nombre de sommets, puis des triplets
// depart arrivee valeur jusqu'au -1.
class Graphe_en_lecture {
public:
    explicit Graphe_en_lecture(Matrice& m) : m_(&m) {}

    enum Etape { suite, termine, trop_de_sommets, sommet_hors };

    Etape Recoit(std::int32_t v) {
        switch (attendu_) {
            case nombre:
                if (v > NB_SOMMETS_MAX) return trop_de_sommets;
                m_->nb_sommets = v;
                for (std::int32_t i = 0; i < v; ++i) m_->matrice[i][i] = 0;
                attendu_ = depart;
                return suite;
            case depart:
                if (v == -1) return termine;
                if (!Sommet(v)) return sommet_hors;
                depart_ = v;
                attendu_ = arrivee;
                return suite;
            case arrivee:
                if (!Sommet(v)) return sommet_hors;
                arrivee_ = v;
                attendu_ = valeur;
                return suite;
            case valeur:
                m_->matrice[depart_][arrivee_] = v;
                attendu_ = depart;
                return suite;
        }
        return suite;
    }

    // Vrai quand l'entier suivant est un depart : un triplet entier peut suivre.
    bool Attend_depart() const { return attendu_ == depart; }
    // Un triplet dont les deux sommets sont deja verifies.
    void Arc(std::uint32_t d, std::uint32_t a, std::int32_t v) { m_->matrice[d][a] = v; }

private:
    static bool Sommet(std::int32_t v) { return static_cast<std::uint32_t>(v) < NB_SOMMETS_MAX; }

    Matrice* m_;
    enum { nombre, depart, arrivee, valeur } attendu_ = nombre;
    std::int32_t depart_ = 0, arrivee_ = 0;
};

std::string Ligne(long ligne) { return "ligne " + std::to_string(ligne) + ", "; }

std::string Raison(Lecture lecture, long ligne) {
    switch (lecture) {
        case Lecture::fin:
            return "fin du fichier avant le -1 final.";
        case Lecture::invalide:
            return Ligne(ligne) + "entier attendu.";
        case Lecture::hors_limites:
            return Ligne(ligne) + "entier hors de -2147483648 a 2147483647.";
        case Lecture::entier:
            break;
    }
    return {};
}

std::string Raison(Graphe_en_lecture::Etape etape, std::int32_t v, long ligne) {
    if (etape == Graphe_en_lecture::trop_de_sommets)
        return Ligne(ligne) + std::to_string(v) + " sommets (au plus " + std::to_string(NB_SOMMETS_MAX) + ").";
    return Ligne(ligne) + "sommet " + std::to_string(v) + " hors de 0 a " + std::to_string(NB_SOMMETS_MAX - 1) + ".";
}

#if GRAPHE_FENETRES

// Un bit par octet de la fenetre, le bit i pour l'octet i.
struct Classes {
    std::uint64_t chiffres, signes, moins, lignes, autres;
};

Classes Classe(const char* fenetre) {
    Classes c{0, 0, 0, 0, 0};
    const auto bits = [](__m128i v) {
        return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(v)));
    };
    // x - bas <= etendue, sans signe.
    const auto entre = [](__m128i x, char bas, char etendue) {
        const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8(bas));
        return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(etendue)), d);
    };
    for (int k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fenetre + 16 * k));
        const __m128i chiffre = entre(x, '0', 9);
        const __m128i blanc = _mm_or_si128(entre(x, '\t', '\r' - '\t'), _mm_cmpeq_epi8(x, _mm_set1_epi8(' ')));
        const __m128i moins = _mm_cmpeq_epi8(x, _mm_set1_epi8('-'));
        const __m128i signe = _mm_or_si128(moins, _mm_cmpeq_epi8(x, _mm_set1_epi8('+')));
        c.chiffres |= bits(chiffre) << (16 * k);
        c.signes |= bits(signe) << (16 * k);
        c.moins |= bits(moins) << (16 * k);
        c.lignes |= bits(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))) << (16 * k);
        c.autres |= bits(_mm_or_si128(_mm_or_si128(chiffre, blanc), signe)) << (16 * k);
    }
    c.autres = ~c.autres;
    return c;
}

// Valeur des n chiffres (1 a 8) qui commencent en texte.
std::uint32_t Valeur(const char* texte, unsigned n) {
    std::uint64_t mot;
    std::memcpy(&mot, texte, sizeof mot);
    mot = (mot & 0x0F0F0F0F0F0F0F0FULL) << (8 * (8 - n));  // zeros de tete
    mot = (mot * 2561) >> 8;
    mot = ((mot & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return static_cast<std::uint32_t>(((mot & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
}

enum class Fenetre { avance, vide, termine, faute };

// Nombre de bits a 1, sans dependre d'une instruction que tout processeur n'a pas.
unsigned Bits(std::uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<unsigned>((x * 0x0101010101010101ULL) >> 56);
}

// Valeur d'un sommet de n chiffres (1 ou 2) qui commence en texte.
std::uint32_t Sommet_de(const char* texte, unsigned n) {
    const std::uint32_t unite = static_cast<unsigned char>(texte[0]) - '0';
    return n == 1 ? unite : unite * 10 + (static_cast<unsigned char>(texte[1]) - '0');
}

// Lit, fenetre apres fenetre tant que le tampon en a une entiere, les entiers que rien
// n'empeche de lire ici : complets (suivis d'un octet de la fenetre), de 8 chiffres
// au plus, avant tout octet qui n'est ni blanc ni chiffre et tout signe sans chiffre
// derriere. Le reste, erreurs comprises, revient a la lecture octet a octet.
Fenetre Lit_fenetres(Tampon& tampon, Graphe_en_lecture& lecture, std::string& raison) {
    // Copie locale : son etat reste en registres malgre les ecritures dans la matrice.
    Graphe_en_lecture graphe = lecture;
    const auto premier = [](std::uint64_t bits) { return static_cast<unsigned>(__builtin_ctzll(bits)); };
    const std::uint64_t manque = std::uint64_t{1} << 63;  // pas de bit : position 63, hors limite
    const char* const depart = tampon.p;
    tampon.Ligne_de(depart);  // le compte rattrape p ; chaque fenetre compte ensuite les siennes
    while (tampon.Fenetre_pleine()) {
        const char* const fenetre = tampon.p;
        const Classes c = Classe(fenetre);
        std::uint64_t debuts = c.chiffres & ~(c.chiffres << 1);
        std::uint64_t fins = c.chiffres & ~(c.chiffres >> 1);
        const std::uint64_t moins = c.moins << 1;  // bit i : un '-' precede l'octet i
        // La suite du dernier octet est inconnue : un entier qui y finit attend la fenetre suivante.
        const unsigned limite = premier(c.autres | (c.signes & ~(c.chiffres >> 1)) | manque);
        const char* apres = fenetre;
        while (debuts != 0) {
            // Cas courant : un triplet entier, sommets de 1 ou 2 chiffres sans signe.
            // Un triplet incomplet attend la fenetre suivante, qui commencera par lui.
            const std::uint64_t debuts1 = debuts & (debuts - 1), debuts2 = debuts1 & (debuts1 - 1);
            if (graphe.Attend_depart()) {
                const std::uint64_t fins1 = fins & (fins - 1), fins2 = fins1 & (fins1 - 1);
                const unsigned d0 = premier(debuts), d1 = premier(debuts1 | manque), d2 = premier(debuts2 | manque);
                const unsigned f0 = premier(fins), f1 = premier(fins1 | manque), f2 = premier(fins2 | manque);
                if (f2 < limite && f0 - d0 < 2 && f1 - d1 < 2 && f2 - d2 < 8 && !(((moins >> d0) | (moins >> d1)) & 1)) {
                    const std::int64_t absolue = Valeur(fenetre + d2, f2 - d2 + 1);
                    graphe.Arc(Sommet_de(fenetre + d0, f0 - d0 + 1), Sommet_de(fenetre + d1, f1 - d1 + 1),
                               static_cast<std::int32_t>((moins >> d2) & 1 ? -absolue : absolue));
                    debuts = debuts2 & (debuts2 - 1);
                    fins = fins2 & (fins2 - 1);
                    apres = fenetre + f2 + 1;
                    continue;
                }
                if (f2 >= limite && apres != fenetre) break;
            }
            const unsigned debut = premier(debuts), fin = premier(fins);
            const unsigned n = fin - debut + 1;
            if (fin >= limite || n > 8) break;
            const std::int64_t absolue = Valeur(fenetre + debut, n);
            const auto v = static_cast<std::int32_t>((moins >> debut) & 1 ? -absolue : absolue);
            const Graphe_en_lecture::Etape etape = graphe.Recoit(v);
            if (etape == Graphe_en_lecture::termine) return Fenetre::termine;
            if (etape != Graphe_en_lecture::suite) {
                raison = Raison(etape, v, tampon.Ligne_de(fenetre + debut));
                return Fenetre::faute;
            }
            apres = fenetre + fin + 1;
            debuts = debuts1;
            fins &= fins - 1;
        }
        if (apres == fenetre) break;
        const auto lus = static_cast<unsigned>(apres - fenetre);  // au plus 63
        tampon.Compte(apres, Bits(c.lignes & ((std::uint64_t{1} << lus) - 1)));
        tampon.p = apres;
    }
    lecture = graphe;
    return tampon.p == depart ? Fenetre::vide : Fenetre::avance;
}

#endif

}  // namespace

Chargement Lire_graphe(std::istream& texte, Matrice& m) {
    Matrice copie = m;
    Graphe_en_lecture graphe(copie);
    Tampon tampon(*texte.rdbuf());
    std::string raison;
    for (;;) {
#if GRAPHE_FENETRES
        if (tampon.Fenetre()) {
            const Fenetre f = Lit_fenetres(tampon, graphe, raison);
            if (f == Fenetre::termine) break;
            if (f == Fenetre::faute) return {Chargement::invalide, raison};
            if (f == Fenetre::avance) continue;
        }
#endif
        long ligne = tampon.Ligne_de(tampon.p);
        std::int32_t v;
        const Lecture lecture = Lire_entier_formate(tampon, v, ligne);
        if (lecture != Lecture::entier) return {Chargement::invalide, Raison(lecture, ligne)};
        const Graphe_en_lecture::Etape etape = graphe.Recoit(v);
        if (etape == Graphe_en_lecture::termine) break;
        if (etape != Graphe_en_lecture::suite) return {Chargement::invalide, Raison(etape, v, ligne)};
    }
    m = copie;
    return {Chargement::charge, {}};
}

Chargement Charge_fichier(const std::string& nom, Matrice& m) {
    // Ouvert tel quel, un nom portant un octet nul serait tronque a cet octet.
    if (nom.find('\0') != std::string::npos) return {Chargement::introuvable, {}};
    // Un dossier s'ouvre sous Linux mais ne se lit pas.
    std::error_code erreur;
    if (std::filesystem::is_directory(nom, erreur)) return {Chargement::introuvable, {}};
    std::ifstream fichier(nom, std::ios::binary);
    if (!fichier) return {Chargement::introuvable, {}};
    return Lire_graphe(fichier, m);
}
