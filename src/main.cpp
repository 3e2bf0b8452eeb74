#include "programme.h"

int main() {
    Programme p;
    return Boucle_principale(p);
}
