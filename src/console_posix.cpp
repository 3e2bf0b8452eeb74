#include "console.h"

void Prepare_console(std::istream&) {}
