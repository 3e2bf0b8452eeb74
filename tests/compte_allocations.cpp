// operator new remplace pour l'executable des tests d'allocations : il compte.
#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}  // namespace

long Allocations_faites() { return allocations; }

void* operator new(std::size_t taille) {
    ++allocations;
    if (void* p = std::malloc(taille ? taille : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
