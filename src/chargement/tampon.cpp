#include "chargement/tampon.h"

#include <algorithm>

namespace {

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

}  // namespace

Tampon::Tampon(Source& source, char* zone, std::ptrdiff_t capacite, Fonction_lot noyau)
    : source_(source),
      relisible_(source.Relisible()),
      capacite_(capacite),
      noyau_(noyau),
      donnees_(zone),
      p_(zone),
      fin_(zone),
      compte_(zone) {
    *donnees_ = SENTINELLE;
}

Lecture Tampon::Suivant(std::int32_t& valeur) {
    suivant_position_ = decalage_ + static_cast<std::uint64_t>(p_ - donnees_);
    if (!relisible_) suivant_ligne_ = Ligne_de(p_);
    suivant_sautees_ = 0;
    return Lire_entier_formate(*this, valeur, suivant_sautees_);
}

std::int64_t Tampon::Ligne_du_suivant() {
    if (!relisible_) return suivant_ligne_ + suivant_sautees_;
    // Le tampon peut avoir ete recharge depuis le debut du Suivant.
    std::int64_t ligne;
    if (suivant_position_ >= decalage_) {
        ligne = Ligne_de(donnees_ + (suivant_position_ - decalage_));
    } else {
        const std::int64_t avant = Fins_de_ligne_relues(suivant_position_);
        ligne = avant < 0 ? 0 : avant + 1;
    }
    return ligne == 0 ? 0 : ligne + suivant_sautees_;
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
        if (i == 0) return p;
        while (Chiffre(octet(p))) ++p;
    }
}

std::int64_t Tampon::Ligne_de(const char* position) {
    if (!lignes_connues_) {
        lignes_ = Fins_de_ligne_relues(decalage_);
        if (lignes_ < 0) return 0;
        lignes_connues_ = true;
    }
    lignes_ += Fins_de_ligne(compte_, position);
    compte_ = position;
    return lignes_ + 1;
}

std::int64_t Tampon::Fins_de_ligne_relues(std::uint64_t fin) {
    char relus[16384];
    std::int64_t n = 0;
    for (std::uint64_t position = 0; position < fin;) {
        std::size_t lus = 0;
        const std::size_t voulus = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof relus, fin - position));
        if (!source_.Relit(position, relus, voulus, lus) || lus == 0) return -1;
        n += Fins_de_ligne(relus, relus + lus);
        position += lus;
    }
    return n;
}

bool Tampon::Recharge() {
    if (epuise_) return false;
    if (relisible_)
        lignes_connues_ = false;
    else
        Ligne_de(fin_);
    const char* const fin_d_avant = fin_;
    const std::uint64_t decalage_d_avant = decalage_;
    decalage_ += static_cast<std::uint64_t>(fin_ - donnees_);
    p_ = fin_ = compte_ = donnees_;
    std::size_t lus = 0;
    erreur_ = !source_.Lit(donnees_, static_cast<std::size_t>(capacite_), lus);
    if (!erreur_ && lus == 0) {
        // La fin du texte : rien n'a ete lu par-dessus les derniers octets, le tampon les
        // garde (Relit_le_texte s'en sert), tous examines.
        decalage_ = decalage_d_avant;
        p_ = fin_ = fin_d_avant;
        compte_ = relisible_ ? donnees_ : fin_d_avant;
    }
    if (erreur_ || lus == 0)
        epuise_ = true;
    else
        fin_ += lus;
    donnees_[fin_ - donnees_] = SENTINELLE;
    return lus > 0 && !erreur_;
}
