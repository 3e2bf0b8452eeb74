// Vitesse et memoire du chargement, sur un fichier genere de 100 sommets et 5 millions
// de triplets (environ 58 Mo) : le chargeur dans ce processus avec chaque noyau de lots
// du processeur, une boucle std::ifstream >> int qui fait le meme chargement, la seule
// lecture des octets, le noyau sur le fichier lu par blocs ou projete en memoire ; puis
// le programme entier face a cat, sur le meme fichier aux fins de ligne Windows, et sa
// memoire ; enfin, lances en alternance, le programme face a cat (par le nom du
// fichier, par un tube, sur 1,2 Mo) et le programme construit comme le paquet face au
// programme.
// Le fichier va dans $GRAPHE_BENCH_DOSSIER (par defaut le dossier temporaire).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "chargement/chargement.h"
#include "chargement/noyaux.h"

namespace {

namespace fs = std::filesystem;

constexpr int NB_TRIPLETS = 5000000;

fs::path Dossier() {
    const char* choisi = std::getenv("GRAPHE_BENCH_DOSSIER");
    return choisi ? fs::path(choisi) : fs::temp_directory_path();
}

// Ecrit un fichier de triplets au hasard, poids de 0 a 99999, lignes finies par
// fin_de_ligne ; les memes entiers pour chaque fin de ligne.
std::string Ecrit_gros_fichier(const std::string& nom, const char* fin_de_ligne, int triplets = NB_TRIPLETS) {
    const fs::path p = Dossier() / nom;
    std::mt19937 hasard(2026);
    std::string texte = std::string("100") + fin_de_ligne;
    texte.reserve(64 << 20);
    char nombre[16];
    const auto ajoute = [&](std::uint32_t v, const char* apres) {
        const auto fin = std::to_chars(nombre, nombre + sizeof nombre, v).ptr;
        texte.append(nombre, fin);
        texte += apres;
    };
    for (int i = 0; i < triplets; ++i) {
        ajoute(hasard() % 100, " ");
        ajoute(hasard() % 100, " ");
        ajoute(hasard() % 100000, fin_de_ligne);
    }
    texte += std::string("-1") + fin_de_ligne;
    std::ofstream(p, std::ios::binary) << texte;
    return p.string();
}

const std::string& Gros_fichier() {
    static const std::string chemin = Ecrit_gros_fichier("graphe-bench-5M.txt", "\n");
    return chemin;
}

// Le meme graphe aux fins de ligne Windows.
const std::string& Gros_fichier_crlf() {
    static const std::string chemin = Ecrit_gros_fichier("graphe-bench-5M-crlf.txt", "\r\n");
    return chemin;
}

// 100 000 triplets, 1,2 Mo : le lancement y pese autant que la lecture.
const std::string& Moyen_fichier() {
    static const std::string chemin = Ecrit_gros_fichier("graphe-bench-100k.txt", "\n", 100000);
    return chemin;
}

const std::string& Petit_fichier() {
    static const std::string chemin = [] {
        const fs::path p = Dossier() / "graphe-bench-10.txt";
        std::ofstream(p) << "10\n0 1 5\n1 2 6\n2 3 7\n3 4 8\n4 5 9\n5 6 1\n6 7 2\n7 8 3\n8 9 4\n9 0 5\n-1\n";
        return p.string();
    }();
    return chemin;
}

void Octets_par_tour(benchmark::State& state, const std::string& chemin) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(chemin)));
}

// Le chargeur dans ce processus, avec chaque noyau de lots que ce processeur execute.
void BM_Chargeur(benchmark::State& state, const Noyau* noyau) {
    static Matrice m = Matrice_vide(7);
    Memoire_de_chargement memoire;
    for (auto _ : state) {
        const Chargement r = Charge_fichier(Gros_fichier(), m, memoire, *noyau);
        if (r.etat != Chargement::charge) state.SkipWithError("chargement refuse");
        benchmark::DoNotOptimize(m);
    }
    Octets_par_tour(state, Gros_fichier());
}

// Le meme chargement (copie, verifications, tout ou rien) lu par >> entier par entier.
void BM_Flux_operateur(benchmark::State& state) {
    static Matrice m = Matrice_vide(7);
    static Matrice copie;
    for (auto _ : state) {
        std::ifstream fichier(Gros_fichier());
        copie = m;
        std::int32_t n, depart, arrivee, valeur;
        bool bon = static_cast<bool>(fichier >> n) && n <= NB_SOMMETS_MAX;
        if (bon) {
            copie.nb_sommets = n;
            for (std::int32_t i = 0; i < n; ++i) copie.matrice[i][i] = 0;
        }
        while (bon && (bon = static_cast<bool>(fichier >> depart)) && depart != -1) {
            bon = depart >= 0 && depart < NB_SOMMETS_MAX && fichier >> arrivee && arrivee >= 0 &&
                  arrivee < NB_SOMMETS_MAX && fichier >> valeur;
            if (bon) copie.matrice[depart][arrivee] = valeur;
        }
        if (!bon) state.SkipWithError("chargement refuse");
        m = copie;
        benchmark::DoNotOptimize(m);
    }
    Octets_par_tour(state, Gros_fichier());
}

// Les memes octets, lus par blocs de 64 Ko sans rien en faire.
void BM_Lecture_seule(benchmark::State& state) {
    static char bloc[1 << 16];
    for (auto _ : state) {
        std::ifstream fichier(Gros_fichier(), std::ios::binary);
        while (fichier.rdbuf()->sgetn(bloc, sizeof bloc) > 0) benchmark::DoNotOptimize(bloc);
    }
    Octets_par_tour(state, Gros_fichier());
}

// Lance un programme, entree et sortie standard redirigees ; rend sa memoire maximale
// en Ko, ou -1 s'il echoue ; *cpu : son temps processeur, *mur : son temps du fork a
// la fin de l'attente, en secondes.
long Lance(const char* programme, const std::string& entree, const char* argument, double* cpu = nullptr,
           double* mur = nullptr) {
    const auto debut = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open(entree.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) _exit(126);
        execlp(programme, programme, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    int statut = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &statut, 0, &usage) != pid || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0)
        return -1;
    if (mur) *mur = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    if (cpu)
        *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return usage.ru_maxrss;
}

// Le programme construit comme le paquet Debian (options de dpkg-buildflags,
// bibliotheques partagees), si $GRAPHE_BENCH_PAQUET le nomme.
const char* Programme_du_paquet() { return std::getenv("GRAPHE_BENCH_PAQUET"); }

// Ecrit l'entree qui fait charger fichier au programme entier : C, le nom du fichier,
// puis la fin de l'entree. Rend son chemin.
std::string Entree_de_chargement(const std::string& fichier) {
    const std::string entree = (Dossier() / ("graphe-bench-entree-" + std::to_string(getpid()) + "-" +
                                             fs::path(fichier).filename().string()))
                                   .string();
    std::ofstream(entree) << "C\n" << fichier << "\n";
    return entree;
}

void Dialogue_de_chargement(benchmark::State& state, const std::string& fichier,
                            const char* programme = GRAPHE_CHEMIN) {
    const std::string entree = Entree_de_chargement(fichier);
    long memoire = 0;
    for (auto _ : state) {
        memoire = Lance(programme, entree, nullptr);
        if (memoire < 0) state.SkipWithError("graphe a echoue");
    }
    fs::remove(entree);
    state.counters["memoire_Ko"] = static_cast<double>(memoire);
    Octets_par_tour(state, fichier);
}

void BM_Programme_gros_fichier(benchmark::State& state) { Dialogue_de_chargement(state, Gros_fichier()); }
void BM_Programme_gros_fichier_crlf(benchmark::State& state) { Dialogue_de_chargement(state, Gros_fichier_crlf()); }
void BM_Programme_dix_arcs(benchmark::State& state) { Dialogue_de_chargement(state, Petit_fichier()); }
void BM_Paquet_gros_fichier(benchmark::State& state) {
    Dialogue_de_chargement(state, Gros_fichier(), Programme_du_paquet());
}
void BM_Paquet_dix_arcs(benchmark::State& state) { Dialogue_de_chargement(state, Petit_fichier(), Programme_du_paquet()); }

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Le paquet face au programme, lances en alternance sur les deux fichiers : la vitesse
// de la machine change par phases, et des mesures qui se suivent ne se comparent pas.
// Rapports du temps processeur : mediane des rapports paire par paire, et rapport sans
// le lancement (les medianes moins celles des dix arcs).
void BM_Paquet_en_alternance(benchmark::State& state) {
    const std::string entree = Entree_de_chargement(Gros_fichier());
    const std::string entree_dix = Entree_de_chargement(Petit_fichier());
    std::vector<double> paquet, programme, paquet_dix, programme_dix;
    for (auto _ : state) {
        double p = 0, r = 0, p_dix = 0, r_dix = 0;
        if (Lance(Programme_du_paquet(), entree, nullptr, &p) < 0 || Lance(GRAPHE_CHEMIN, entree, nullptr, &r) < 0 ||
            Lance(Programme_du_paquet(), entree_dix, nullptr, &p_dix) < 0 ||
            Lance(GRAPHE_CHEMIN, entree_dix, nullptr, &r_dix) < 0)
            state.SkipWithError("graphe a echoue");
        paquet.push_back(p);
        programme.push_back(r);
        paquet_dix.push_back(p_dix);
        programme_dix.push_back(r_dix);
    }
    fs::remove(entree);
    fs::remove(entree_dix);
    std::vector<double> rapports(paquet.size());
    for (std::size_t i = 0; i < paquet.size(); ++i) rapports[i] = programme[i] > 0 ? paquet[i] / programme[i] : 0;
    state.counters["rapport"] = Mediane(rapports);
    state.counters["hors_lancement"] =
        (Mediane(paquet) - Mediane(paquet_dix)) / (Mediane(programme) - Mediane(programme_dix));
}

// Le programme qui charge fichier, par son nom ou par un tube nomme que cat remplit,
// face a cat du meme fichier, lances en alternance : medianes des rapports paire par
// paire, du temps mur (du fork a la fin de l'attente, comme un utilisateur le voit) et
// du temps processeur.
void Face_a_cat(benchmark::State& state, const std::string& fichier, bool par_un_tube) {
    const std::string tube = (Dossier() / ("graphe-bench-tube-" + std::to_string(getpid()))).string();
    if (par_un_tube && mkfifo(tube.c_str(), 0600) != 0) {
        state.SkipWithError("mkfifo a echoue");
        return;
    }
    const std::string entree = Entree_de_chargement(par_un_tube ? tube : fichier);
    std::vector<double> murs, cpus;
    long memoire = 0;
    for (auto _ : state) {
        double mur = 0, cpu = 0, mur_cat = 0, cpu_cat = 0;
        pid_t ecrivain = -1;
        if (par_un_tube) {
            ecrivain = fork();
            if (ecrivain == 0) {
                const int out = open(tube.c_str(), O_WRONLY);
                if (out < 0 || dup2(out, 1) < 0) _exit(126);
                execlp("cat", "cat", fichier.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
        }
        memoire = Lance(GRAPHE_CHEMIN, entree, nullptr, &cpu, &mur);
        // Un programme parti sans ouvrir le tube laisserait cat bloque a son ouverture.
        if (ecrivain > 0) {
            kill(ecrivain, SIGKILL);
            waitpid(ecrivain, nullptr, 0);
        }
        if (memoire < 0 || Lance("cat", "/dev/null", fichier.c_str(), &cpu_cat, &mur_cat) < 0)
            state.SkipWithError("graphe ou cat a echoue");
        murs.push_back(mur_cat > 0 ? mur / mur_cat : 0);
        cpus.push_back(cpu_cat > 0 ? cpu / cpu_cat : 0);
    }
    fs::remove(entree);
    if (par_un_tube) fs::remove(tube);
    state.counters["rapport"] = Mediane(murs);
    state.counters["rapport_cpu"] = Mediane(cpus);
    state.counters["memoire_Ko"] = static_cast<double>(memoire);
}

void BM_Cat_en_alternance(benchmark::State& state) { Face_a_cat(state, Gros_fichier(), false); }
void BM_Tube_en_alternance(benchmark::State& state) { Face_a_cat(state, Gros_fichier(), true); }
void BM_Moyen_en_alternance(benchmark::State& state) { Face_a_cat(state, Moyen_fichier(), false); }

// Le noyau du programme sur tout le gros fichier, lu par blocs dans un tampon repris
// (comme le programme), ou projete en memoire (mmap) a neuf a chaque tour, comme le
// ferait une lecture sans copie. Ce que ces deux mesures comparent decide de la
// lecture du programme : la projection n'y a de place que si elle gagne.
std::size_t Entiers_du_noyau(const char* debut, const char* fin) {
    static Valeurs_du_lot lot;
    const Fonction_lot noyau = Noyau_par_defaut().lot;
    std::size_t total = 0;
    for (const char* p = debut;;) {
        const char* apres;
        const std::size_t k = noyau(p, fin, lot, apres);
        if (k == 0) break;
        total += k;
        p = apres;
    }
    return total;
}

void BM_Noyau_apres_lecture(benchmark::State& state) {
    static char tampon[CAPACITE_TAMPON + 1];
    for (auto _ : state) {
        const int fd = open(Gros_fichier().c_str(), O_RDONLY);
        ssize_t lus;
        while ((lus = read(fd, tampon, CAPACITE_TAMPON)) > 0) {
            tampon[lus] = SENTINELLE;
            benchmark::DoNotOptimize(Entiers_du_noyau(tampon, tampon + lus));
        }
        close(fd);
    }
    Octets_par_tour(state, Gros_fichier());
}

void BM_Noyau_sur_carte(benchmark::State& state) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (auto _ : state) {
        const int fd = open(Gros_fichier().c_str(), O_RDONLY);
        struct stat etat {};
        fstat(fd, &etat);
        const std::size_t n = static_cast<std::size_t>(etat.st_size);
        // Une page nulle de plus apres le fichier : la sentinelle.
        void* zone = mmap(nullptr, n + page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (zone == MAP_FAILED || mmap(zone, n, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
            state.SkipWithError("mmap a echoue");
            break;
        }
        const char* debut = static_cast<const char*>(zone);
        benchmark::DoNotOptimize(Entiers_du_noyau(debut, debut + n));
        munmap(zone, n + page);
        close(fd);
    }
    Octets_par_tour(state, Gros_fichier());
}

void BM_Bonjour_statique(benchmark::State& state) {
    for (auto _ : state)
        if (Lance(GRAPHE_BONJOUR, "/dev/null", nullptr) < 0) state.SkipWithError("bonjour a echoue");
}

void BM_Cat(benchmark::State& state) {
    for (auto _ : state)
        if (Lance("cat", "/dev/null", Gros_fichier().c_str()) < 0) state.SkipWithError("cat a echoue");
    Octets_par_tour(state, Gros_fichier());
}

BENCHMARK(BM_Flux_operateur)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Lecture_seule)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Programme_gros_fichier)->Unit(benchmark::kMillisecond)->UseRealTime();
// Assez de paires pour une mediane, sans repetitions : chaque paire est deja une mesure.
BENCHMARK(BM_Cat_en_alternance)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(1);
BENCHMARK(BM_Tube_en_alternance)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(1);
BENCHMARK(BM_Moyen_en_alternance)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(1);
BENCHMARK(BM_Noyau_apres_lecture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Noyau_sur_carte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Programme_gros_fichier_crlf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Programme_dix_arcs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bonjour_statique)->Unit(benchmark::kMillisecond)->UseRealTime();

// Garde le temps et la memoire de chaque mesure pour les rapports de la fin.
class Rapporteur : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Avec des repetitions, la mediane fait foi.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string nom = r.run_name.function_name;
            temps[nom] = r.GetAdjustedRealTime();
            for (const auto& [compteur, valeur] : r.counters) compteurs[nom + "." + compteur] = valeur;
        }
    }
    std::map<std::string, double> temps, compteurs;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Tout sur un seul processeur, enfants compris : sur une machine virtuelle a deux
    // processeurs, des lancements successifs tombent sinon l'un sur l'un, l'autre sur
    // l'autre, et une paire compare alors deux processeurs (vu ici : un programme face
    // a lui-meme, 0,73 ou 1,39).
    cpu_set_t un_seul;
    CPU_ZERO(&un_seul);
    CPU_SET(sched_getcpu(), &un_seul);
    if (sched_setaffinity(0, sizeof un_seul, &un_seul) == 0)
        std::printf("Epingle au processeur %d\n", sched_getcpu());
    else
        std::printf("Pas epingle a un processeur : les paires peuvent en comparer deux\n");
    std::printf("Fichier : %s (%.1f Mo)\n", Gros_fichier().c_str(), fs::file_size(Gros_fichier()) / 1e6);
    std::printf("Noyaux de ce processeur :");
    for (const Noyau& noyau : Noyaux()) std::printf(" %s", noyau.nom);
    std::printf(" (le programme prend %s)\n", Noyau_par_defaut().nom);
    for (const Noyau& noyau : Noyaux())
        benchmark::RegisterBenchmark((std::string("BM_Chargeur_") + noyau.nom).c_str(), BM_Chargeur, &noyau)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    if (Programme_du_paquet()) {
        std::printf("Programme du paquet : %s\n", Programme_du_paquet());
        benchmark::RegisterBenchmark("BM_Paquet_gros_fichier", BM_Paquet_gros_fichier)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_Paquet_dix_arcs", BM_Paquet_dix_arcs)->Unit(benchmark::kMillisecond)->UseRealTime();
        // Assez de paires pour une mediane, sans repetitions : chaque paire est deja une mesure.
        benchmark::RegisterBenchmark("BM_Paquet_en_alternance", BM_Paquet_en_alternance)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(31)
            ->Repetitions(1);
    }
    Rapporteur rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    benchmark::Shutdown();

    const auto& t = rapporteur.temps;
    const auto& c = rapporteur.compteurs;
    const auto ligne = [](const char* texte, double valeur, const char* cible) {
        std::printf("%-44s %6.2f", texte, valeur);
        std::printf(*cible ? "  (cible : %s)\n" : "\n", cible);
    };
    const auto rapport = [&](const char* texte, const char* a, const char* b, const char* cible) {
        if (t.count(a) && t.count(b)) ligne(texte, t.at(a) / t.at(b), cible);
    };
    const auto compteur = [&](const char* texte, const char* nom, const char* cible) {
        if (c.count(nom)) ligne(texte, c.at(nom), cible);
    };
    std::printf("\n");
    rapport("Noyau portable / noyau AVX-512", "BM_Chargeur_portable", "BM_Chargeur_avx512", ">= 2");
    rapport("Programme (58 Mo) / cat", "BM_Programme_gros_fichier", "BM_Cat", "<= 3");
    compteur("Programme / cat (58 Mo), en alternance", "BM_Cat_en_alternance.rapport", "<= 3 ; but : 2");
    compteur("  de meme, temps processeur", "BM_Cat_en_alternance.rapport_cpu", "");
    compteur("Programme par un tube / cat (58 Mo)", "BM_Tube_en_alternance.rapport", "");
    compteur("Programme / cat (1,2 Mo), en alternance", "BM_Moyen_en_alternance.rapport", "");
    rapport("Noyau sur carte / noyau apres lecture", "BM_Noyau_sur_carte", "BM_Noyau_apres_lecture",
            "< 1 pour lire par carte");
    rapport("Boucle >> / programme (58 Mo)", "BM_Flux_operateur", "BM_Programme_gros_fichier", ">= 4");
    // Les \r sont des blancs comme les autres : 5 % d'octets en plus, pas de detour.
    rapport("Programme, CRLF / LF", "BM_Programme_gros_fichier_crlf", "BM_Programme_gros_fichier", "<= 1.2");
    compteur("Paquet / programme (58 Mo), en alternance", "BM_Paquet_en_alternance.rapport", "<= 1.05");
    compteur("Paquet / programme, hors lancement", "BM_Paquet_en_alternance.hors_lancement", "<= 1.05");
    rapport("Programme (dix arcs) / bonjour statique", "BM_Programme_dix_arcs", "BM_Bonjour_statique", "<= 1.3");
    rapport("Paquet (dix arcs) / bonjour statique", "BM_Paquet_dix_arcs", "BM_Bonjour_statique", "");
    if (c.count("BM_Programme_gros_fichier.memoire_Ko") && c.count("BM_Programme_dix_arcs.memoire_Ko"))
        std::printf("%-44s %6.0f Ko  (cible : <= 1024 Ko)\n", "Memoire (58 Mo) - memoire (dix arcs)",
                    c.at("BM_Programme_gros_fichier.memoire_Ko") - c.at("BM_Programme_dix_arcs.memoire_Ko"));
    fs::remove(Gros_fichier());
    fs::remove(Gros_fichier_crlf());
    fs::remove(Moyen_fichier());
    fs::remove(Petit_fichier());
    return 0;
}
