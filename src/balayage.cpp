#include "balayage.h"

#include <algorithm>

#include "noyaux.h"

namespace {

// Octets que le noyau AVX-512 classe d'un bloc.
constexpr std::ptrdiff_t FENETRE = 64;

// Nombre de fins de ligne de [debut, fin). Un compteur d'un octet par bloc laisse le
// compilateur vectoriser la boucle ; 240 octets, un multiple de 16 sans reste, pour
// qu'il le fasse aussi a -O2 (les options du paquet Debian), et non seulement a -O3.
std::int64_t Fins_de_ligne(const char* debut, const char* fin) {
    constexpr int BLOC = 240;
    std::int64_t n = 0;
    for (; fin - debut >= BLOC; debut += BLOC) {
        unsigned char bloc = 0;
        for (int i = 0; i < BLOC; ++i) bloc = static_cast<unsigned char>(bloc + (debut[i] == '\n'));
        n += bloc;
    }
    for (; debut < fin; ++debut) n += *debut == '\n';
    return n;
}

// Le portable pour un noyau indisponible ici.
Fonction_lot Fonction(Noyau noyau) {
    const std::vector<Noyau>& disponibles = Noyaux_disponibles();
    if (std::find(disponibles.begin(), disponibles.end(), noyau) == disponibles.end()) return Lot_portable;
    switch (noyau) {
#if GRAPHE_AVX512
        case Noyau::avx512:
            return Lot_avx512;
#endif
        default:
            return Lot_portable;
    }
}

}  // namespace

const char* Nom(Noyau noyau) {
    switch (noyau) {
        case Noyau::portable:
            return "portable";
        case Noyau::avx512:
            return "avx512";
    }
    return "?";
}

const std::vector<Noyau>& Noyaux_disponibles() {
    static const std::vector<Noyau> noyaux = [] {
        std::vector<Noyau> n{Noyau::portable};
#if GRAPHE_AVX512
        if (Avx512_disponible()) n.push_back(Noyau::avx512);
#endif
        return n;
    }();
    return noyaux;
}

Noyau Noyau_par_defaut() { return Noyaux_disponibles().back(); }

Tampon::Tampon(Source& source, char* zone, std::ptrdiff_t capacite, Noyau noyau)
    : source_(source), capacite_(std::max<std::ptrdiff_t>(capacite, 1)), noyau_(Fonction(noyau)), donnees_(zone),
      p_(zone), fin_(zone), compte_(zone) {
    *donnees_ = SENTINELLE;
}

Lecture Tampon::Suivant(std::int32_t& valeur, std::int64_t& ligne) {
    ligne = Ligne_de(p_);
    return Lire_entier_formate(*this, valeur, ligne);
}

std::size_t Tampon::Lot(Lot_lu& lot, const char*& debut) {
    debut = p_;
    // La fin d'un tampon, trop courte pour une fenetre, passe par le noyau portable.
    const Fonction_lot noyau = fin_ - p_ >= FENETRE ? noyau_ : Lot_portable;
    return noyau(debut, fin_, lot, p_);
}

const char* Tampon::Entier_du_lot(const char* debut, std::size_t i) {
    const auto octet = [](const char* p) { return static_cast<unsigned char>(*p); };
    for (const char* p = debut;; --i) {
        while (Blanc(octet(p))) ++p;
        if (*p == '-' || *p == '+') ++p;
        if (i == 0) return p;
        while (Chiffre(octet(p))) ++p;
    }
}

std::int64_t Tampon::Ligne_de(const char* position) {
    lignes_ += Fins_de_ligne(compte_, position);
    compte_ = position;
    return lignes_ + 1;
}

bool Tampon::Recharge() {
    if (epuise_) return false;
    Ligne_de(fin_);
    p_ = fin_ = compte_ = donnees_;
    const std::ptrdiff_t lus = source_.Lit(donnees_, static_cast<std::size_t>(capacite_));
    if (lus <= 0) {
        epuise_ = true;
        erreur_ = lus < 0;
    } else {
        fin_ += lus;
    }
    donnees_[fin_ - donnees_] = SENTINELLE;
    return fin_ > p_;
}
