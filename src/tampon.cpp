#include "tampon.h"

namespace {

// Nombre de fins de ligne de [debut, fin). Un compteur d'un octet par bloc laisse le
// compilateur vectoriser la boucle ; 240 octets, un multiple de 16 sans reste, pour
// qu'il le fasse aussi a -O2 (les options du paquet Debian), et non seulement a -O3.
std::int64_t Fins_de_ligne(const char* debut, const char* fin) {
    constexpr int BLOC = 240;
    std::int64_t n = 0;
    for (; fin - debut >= BLOC; debut += BLOC) {
        unsigned char bloc = 0;
        // A block adds at most 240, so the one-byte counter cannot wrap past 255.
        for (int i = 0; i < BLOC; ++i) bloc = static_cast<unsigned char>(bloc + (debut[i] == '\n'));
        n += bloc;
    }
    for (; debut < fin; ++debut) n += *debut == '\n';
    return n;
}

}  // namespace

Tampon::Tampon(Source& source, char* zone, std::ptrdiff_t capacite, Fonction_lot noyau)
    : source_(source), capacite_(capacite), noyau_(noyau), donnees_(zone),
      p_(zone), fin_(zone), compte_(zone) {
    *donnees_ = SENTINELLE;
}

Lecture Tampon::Suivant(std::int32_t& valeur, std::int64_t& ligne) {
    ligne = Ligne_de(p_);
    return Lire_entier_formate(*this, valeur, ligne);
}

std::size_t Tampon::Lot(Valeurs_du_lot& lot, const char*& debut) {
    debut = p_;
    return noyau_(debut, fin_, lot, p_);
}

const char* Tampon::Entier_du_lot(const char* debut, std::size_t i) {
    const auto octet = [](const char* p) { return static_cast<unsigned char>(*p); };
    for (const char* p = debut;; --i) {
        while (Blanc(octet(p))) ++p;
        if (*p == '-' || *p == '+') ++p;
        // Tested after the sign so that the result is a digit; nothing bounds the walk, so i must
        // be below the count Lot returned.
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
    std::size_t lus = 0;
    erreur_ = !source_.Lit(donnees_, static_cast<std::size_t>(capacite_), lus);
    if (erreur_ || lus == 0)
        epuise_ = true;
    else
        fin_ += lus;
    donnees_[fin_ - donnees_] = SENTINELLE;
    return fin_ > p_;
}
