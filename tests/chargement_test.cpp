#include "chargement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "outils.h"

namespace {

struct Arc {
    int depart, arrivee, valeur;
};

// Graphe deja present avant chaque chargement : un chargement ne l'efface pas.
Matrice Graphe_initial() {
    Matrice m = Matrice_vide(7);
    m.matrice[0][1] = 3;
    m.matrice[5][6] = 9;
    m.matrice[99][0] = 42;
    return m;
}

Matrice Avec(Matrice m, int nb_sommets, const std::vector<Arc>& cases) {
    m.nb_sommets = nb_sommets;
    for (const Arc& a : cases) m.matrice[a.depart][a.arrivee] = a.valeur;
    return m;
}

Chargement Lire(const std::string& texte, Matrice& m) {
    std::istringstream in(texte);
    return Lire_graphe(in, m);
}

TEST(Chargement, TextesValides) {
    struct Cas {
        std::string texte;
        int nb_sommets;
        std::vector<Arc> cases;  // cases ecrites, dans l'ordre ; les autres gardent leur valeur
    };
    const Matrice initial = Graphe_initial();
    const Cas cas[] = {
        {"3\n0 1 4\n1 2 7\n-1\n", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}, {1, 2, 7}}},
        {"3\n-1\n", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
        {"2 0 1 5 0 1 8 -1", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, 8}}},    // le dernier poids l'emporte
        {"2 1 1 9 -1", 2, {{0, 0, 0}, {1, 1, 9}}},                     // boucle sur la diagonale
        {"2 0 1 5 0 1 -1 -1", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, -1}}},  // poids -1 : plus d'arc
        {"1 -1 n'importe quoi 5", 1, {{0, 0, 0}}},                     // rien n'est lu apres -1
        {"0 0 1 5 -1", 0, {{0, 1, 5}}},
        {"-5 2 3 1 -1", -5, {{2, 3, 1}}},
        {"-1 -1", -1, {}},
        {"1 -1", 1, {{0, 0, 0}}},
        {"3\r\n0 1 4\r\n-1\r\n", 3, {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 1, 4}}},
        {"\t2\v\f0   1\n\n-4-1", 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, -4}}},
        {"+1 +0 +0 +2147483647 0 99 -2147483648 -1", 1, {{0, 0, 2147483647}, {0, 99, -2147483647 - 1}}},
        {"100 99 98 6 -1 la suite", 100, {{99, 98, 6}}},
        {"-2147483648 0 0 5 -1", -2147483647 - 1, {{0, 0, 5}}},
    };
    for (const Cas& c : cas) {
        Matrice attendue = Avec(initial, c.nb_sommets, c.cases);
        if (c.nb_sommets == 100)
            for (int i = 0; i < 100; ++i) attendue.matrice[i][i] = 0;
        Matrice m = initial;
        const Chargement r = Lire(c.texte, m);
        EXPECT_EQ(r.etat, Chargement::charge) << '"' << c.texte << "\" " << r.raison;
        EXPECT_EQ(Difference(attendue, m), "") << '"' << c.texte << '"';
    }
}

TEST(Chargement, TextesInvalidesLaissentLeGrapheIntact) {
    struct Cas {
        std::string texte;
        std::string raison;
    };
    const Cas cas[] = {
        {"", "fin du fichier avant le -1 final."},
        {"  \n", "fin du fichier avant le -1 final."},
        {"3\n0 1 4\n", "fin du fichier avant le -1 final."},
        {"3\n0 1", "fin du fichier avant le -1 final."},
        {"3\n0", "fin du fichier avant le -1 final."},
        {"3 0 1 4 -", "fin du fichier avant le -1 final."},
        {"abc", "ligne 1, entier attendu."},
        {"3\n0 1 4\nx -1\n", "ligne 3, entier attendu."},
        {"3\n\n\n0 1 z", "ligne 4, entier attendu."},
        {"3\r\n0 1 4.5 -1\r\n", "ligne 2, entier attendu."},
        {"3 0 1 - 4 -1", "ligne 1, entier attendu."},
        {"101 -1", "ligne 1, 101 sommets (au plus 100)."},
        {"\n2147483647 -1", "ligne 2, 2147483647 sommets (au plus 100)."},
        {"2147483648 -1", "ligne 1, entier hors de -2147483648 a 2147483647."},
        {"3\n2147483647 0 1\n-1", "ligne 2, sommet 2147483647 hors de 0 a 99."},
        {"3\n0 -2147483648 1\n-1", "ligne 2, sommet -2147483648 hors de 0 a 99."},
        {"3\n0 2147483648 1\n-1", "ligne 2, entier hors de -2147483648 a 2147483647."},
        {"3\n0 150 2\n-1", "ligne 2, sommet 150 hors de 0 a 99."},
        {"3\n100 1 2\n-1", "ligne 2, sommet 100 hors de 0 a 99."},
        {"3\n-2 1 2\n-1", "ligne 2, sommet -2 hors de 0 a 99."},
        {"3\n0\n-1\n2\n-1", "ligne 3, sommet -1 hors de 0 a 99."},
        {"3\n0 1 2147483648 -1", "ligne 2, entier hors de -2147483648 a 2147483647."},
        {"-2147483649 -1", "ligne 1, entier hors de -2147483648 a 2147483647."},
        {"3 0 1 4 2 99999999999999999999 1 -1", "ligne 1, entier hors de -2147483648 a 2147483647."},
    };
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas) {
        Matrice m = initial;
        const Chargement r = Lire(c.texte, m);
        EXPECT_EQ(r.etat, Chargement::invalide) << '"' << c.texte << '"';
        EXPECT_EQ(r.raison, c.raison) << '"' << c.texte << '"';
        EXPECT_EQ(Difference(initial, m), "") << '"' << c.texte << '"';
    }
}

TEST(Chargement, UnSecondChargementSeSuperposeAuPremier) {
    Matrice m = Matrice_vide(7);
    ASSERT_EQ(Lire("4\n0 1 5\n2 3 6\n3 3 8\n-1\n", m).etat, Chargement::charge);
    ASSERT_EQ(Lire("2\n1 0 7\n0 1 9\n-1\n", m).etat, Chargement::charge);
    const Matrice attendue = Avec(Matrice_vide(7), 2,
                                  {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 8}, {0, 1, 9}, {1, 0, 7}, {2, 3, 6}});
    EXPECT_EQ(Difference(attendue, m), "");
}

// Texte de graphe genere : les triplets dans l'ordre, ecrits avec des blancs, signes,
// zeros de tete et longueurs d'entier varies, pour que les entiers tombent a toutes les
// positions des lectures par blocs, et de part et d'autre de chaque rechargement.
struct Texte_genere {
    std::string texte;
    std::vector<Arc> triplets;
    std::vector<std::size_t> debuts;  // octet ou commence chaque triplet
    std::vector<long> lignes;         // et sa ligne
};

Texte_genere Genere(unsigned graine, int nb_triplets, bool varie) {
    std::mt19937 hasard(graine);
    const auto tirage = [&](std::uint32_t n) { return static_cast<int>(hasard() % n); };
    const std::string blancs[] = {"\t", "\n", "\r\n", "  ", " \v\f ", std::string(100, ' ')};
    Texte_genere g;
    long ligne = 1;
    const auto ajoute = [&](const std::string& morceau) {
        ligne += std::count(morceau.begin(), morceau.end(), '\n');
        g.texte += morceau;
    };
    const auto blanc = [&] { ajoute(varie && tirage(4) == 0 ? blancs[tirage(6)] : " "); };
    const auto entier = [&](long long v) {
        std::string chiffres = std::to_string(v < 0 ? -v : v);
        if (varie && tirage(10) == 0) chiffres.insert(0, static_cast<std::size_t>(tirage(12)), '0');
        ajoute((v < 0 ? "-" : varie && tirage(8) == 0 ? "+" : "") + chiffres);
    };
    ajoute("100");
    for (int i = 0; i < nb_triplets; ++i) {
        ajoute("\n");
        if (varie && tirage(3) == 0) blanc();
        long long poids = hasard() % static_cast<long long>(std::pow(10.0, 1 + tirage(10)));
        poids = std::min(poids, 2147483647LL) * (tirage(4) == 0 ? -1 : 1);
        const Arc a{tirage(100), tirage(100), static_cast<int>(poids)};
        g.triplets.push_back(a);
        g.debuts.push_back(g.texte.size());
        g.lignes.push_back(ligne);
        entier(a.depart);
        blanc();
        entier(a.arrivee);
        blanc();
        entier(a.valeur);
    }
    ajoute("\n-1\n");
    return g;
}

TEST(Chargement, LongsTextesValides) {
    const Matrice initial = Graphe_initial();
    for (const bool varie : {false, true})
        for (unsigned graine = 1; graine <= 4; ++graine) {
            const Texte_genere g = Genere(graine, 30000, varie);  // plusieurs centaines de Ko
            Matrice attendue = Avec(initial, 100, {});
            for (int i = 0; i < 100; ++i) attendue.matrice[i][i] = 0;
            for (const Arc& a : g.triplets) attendue.matrice[a.depart][a.arrivee] = a.valeur;
            Matrice m = initial;
            const Chargement r = Lire(g.texte, m);
            EXPECT_EQ(r.etat, Chargement::charge) << graine << ' ' << varie << ' ' << r.raison;
            EXPECT_EQ(Difference(attendue, m), "") << graine << ' ' << varie;
        }
}

// Une faute loin dans un long texte : la bonne ligne, et le graphe intact.
TEST(Chargement, FauteLoinDansUnLongTexte) {
    const Texte_genere g = Genere(7, 12000, true);
    const Matrice initial = Graphe_initial();
    const std::pair<std::string, std::string> fautes[] = {
        {"x", "entier attendu."},
        {"150", "sommet 150 hors de 0 a 99."},
        {"-2", "sommet -2 hors de 0 a 99."},
        {"99999999999", "entier hors de -2147483648 a 2147483647."},
    };
    for (const std::size_t k : {0, 1, 5, 2000, 5555, 11999})
        for (const auto& [faux, raison] : fautes) {
            // Le faux entier prend la place d'un depart, devant le triplet k.
            std::string texte = g.texte;
            texte.insert(g.debuts[k], faux + " ");
            Matrice m = initial;
            const Chargement r = Lire(texte, m);
            EXPECT_EQ(r.etat, Chargement::invalide) << k << ' ' << faux;
            EXPECT_EQ(r.raison, "ligne " + std::to_string(g.lignes[k]) + ", " + raison) << k << ' ' << faux;
            EXPECT_EQ(Difference(initial, m), "") << k << ' ' << faux;
        }
}

TEST(Chargement, FichierParSonNom) {
    Dossier_temporaire dossier;
    const std::string graphe = dossier.Ecrit("graphe.txt", "2\n0 1 4\n-1\n");
    const std::string nom_avec_nul = graphe + std::string(1, '\0') + "ignore";
    std::filesystem::create_directory(dossier.Chemin() + "/dossier");
    std::mt19937 hasard(2026);
    std::string octets(4096, ' ');
    for (char& c : octets) c = static_cast<char>(hasard() & 0xff);
    struct Cas {
        std::string nom;
        Chargement::Etat etat;
        std::string raison;
    };
    const Cas cas[] = {
        {graphe, Chargement::charge, ""},
        {dossier.Chemin() + "/absent.txt", Chargement::introuvable, ""},
        {dossier.Chemin() + "/dossier", Chargement::introuvable, ""},
        {nom_avec_nul, Chargement::introuvable, ""},  // ouvert tel quel, il designerait graphe.txt
        {dossier.Ecrit("vide.txt", ""), Chargement::invalide, "fin du fichier avant le -1 final."},
        {"/dev/null", Chargement::invalide, "fin du fichier avant le -1 final."},
        {dossier.Ecrit("nuls.txt", std::string(1000, '\0')), Chargement::invalide, "ligne 1, entier attendu."},
        {dossier.Ecrit("hasard.bin", octets), Chargement::invalide, "ligne 1, entier attendu."},
    };
    const Matrice initial = Graphe_initial();
    for (const Cas& c : cas) {
        Matrice m = initial;
        const Chargement r = Charge_fichier(c.nom, m);
        EXPECT_EQ(r.etat, c.etat) << c.nom.c_str();
        EXPECT_EQ(r.raison, c.raison) << c.nom.c_str();
        const Matrice attendue =
            c.etat == Chargement::charge ? Avec(initial, 2, {{0, 0, 0}, {1, 1, 0}, {0, 1, 4}}) : initial;
        EXPECT_EQ(Difference(attendue, m), "") << c.nom.c_str();
    }
}

TEST(Enregistrements, EtatsVides) {
    const Matrice m = Matrice_vide(7);
    EXPECT_EQ(m.nb_sommets, 7);
    for (const auto& ligne : m.matrice)
        for (int valeur : ligne) ASSERT_EQ(valeur, -1);

    const Dijkstra d = Dijkstra_vide();
    for (int i = 0; i < NB_SOMMETS_MAX; ++i) {
        ASSERT_EQ(d.distance[i], -1) << i;
        ASSERT_EQ(d.suite[i].nb, 0) << i;
        for (int sommet : d.suite[i].liste) ASSERT_EQ(sommet, -1) << i;
    }
    EXPECT_EQ(sizeof(Matrice), sizeof(std::int32_t) * (100 * 100 + 1));
    EXPECT_EQ(sizeof(Dijkstra), sizeof(std::int32_t) * (100 + 100 * 101));
}

}  // namespace
