#!/usr/bin/env python3
"""D face a floyd_warshall de SciPy (python3-scipy de Debian), cote a cote dans une meme
execution, sur le graphe du banc (100 sommets tous relies, poids 1 + (7919 i + 104729 j)
mod 1000000) : a chaque tour, BM_D_cent_relies (le calcul et ses lignes), le calcul seul
par chaque noyau et le plancher min-plus du banc, puis SciPy (distances seules, puis
avec les predecesseurs, comme D), chacun un moment ; les rapports de chaque tour, et
leur mediane. Ne juge rien.

Usage : face_a_scipy.py GRAPHE_BENCH [TOURS]
"""
import json
import statistics
import subprocess
import sys
import tempfile
import time

import numpy
from scipy.sparse.csgraph import floyd_warshall


def graphe():
    g = numpy.zeros((100, 100))
    for i in range(100):
        for j in range(100):
            if i != j:
                g[i, j] = 1 + (i * 7919 + j * 104729) % 1000000
    return g


def scipy_par_appel(g, predecesseurs, duree=0.5):
    appels, debut = 0, time.perf_counter()
    while time.perf_counter() - debut < duree:
        floyd_warshall(g, directed=True, return_predecessors=predecesseurs)
        appels += 1
    return (time.perf_counter() - debut) / appels * 1e6


def banc(chemin):
    with tempfile.NamedTemporaryFile(suffix=".json") as rapport:
        subprocess.run([chemin, "--benchmark_filter=^BM_D_cent_relies$|BM_D_calcul_cent_relies|BM_Plancher",
                        "--benchmark_min_time=0.5", "--benchmark_out=" + rapport.name, "--benchmark_out_format=json"],
                       capture_output=True, check=True)
        resultats = json.load(open(rapport.name))
    mesures = {}
    for b in resultats["benchmarks"]:
        if "error_occurred" not in b:
            mesures[b["name"] + (" " + b["label"] if b.get("label") else "")] = b["real_time"] * {"us": 1, "ns": 1e-3, "ms": 1e3}[b["time_unit"]]
    return mesures


def main():
    chemin, tours = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 5
    g = graphe()
    rapports = {}
    for tour in range(tours):
        mesures = banc(chemin)
        mesures["scipy floyd_warshall"] = scipy_par_appel(g, False)
        mesures["scipy floyd_warshall avec predecesseurs"] = scipy_par_appel(g, True)
        plancher = mesures.get("BM_Plancher_min_plus_cent_relies")
        print("tour %d : %s" % (tour + 1, ", ".join("%s %.1f us" % (n, t) for n, t in sorted(mesures.items()))))
        for nom, temps in mesures.items():
            if nom.startswith("BM_D"):
                for reference in ("scipy floyd_warshall", "scipy floyd_warshall avec predecesseurs"):
                    rapports.setdefault("%s : %s / %s" % (reference, nom, reference), []).append(mesures[reference] / temps)
                if plancher:
                    rapports.setdefault("plancher : %s / plancher" % nom, []).append(temps / plancher)
    for nom, valeurs in sorted(rapports.items()):
        print("%s : mediane %.2f (de %.2f a %.2f)" % (nom, statistics.median(valeurs), min(valeurs), max(valeurs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
