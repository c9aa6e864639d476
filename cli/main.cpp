#include <cstdio>

int main() {
  std::fputs("usage: avimor-cli [--sim ID] [--multiple] [--csl] COMMAND [ARGUMENT...]\n", stderr);
  return 2;
}
