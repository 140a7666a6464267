// Word accentuation: placeholder until the dictionary analyses are in.
#include <cstring>

#include "accent/accent.h"

int PriorV[1];
int PriorDB[1];
int PriorN[1];
const int PriorV_size = 1;
const int PriorDB_size = 1;
const int PriorN_size = 1;

void initKircOKSA() {}

int Kirciuoti(const char*, const char*, struct_variantas*) { return 0; }

int ApribotiTarptaut(const char* word, int n, int mask) {
  int c = 0;
  for (int i = 0; i < n && word[i] != '\0'; ++i)
    if (word[i] == 'O') ++c;
  if (c >= 32) return mask;
  return mask & static_cast<int>((1u << c) - 1u);
}

char* setSkPb(char* p) {
  *p = static_cast<char>((*p | 2) & ~1);
  return p;
}

char* strrev1(char* s) {
  size_t n = std::strlen(s);
  for (size_t i = 0; i + 1 < n - i; ++i) {
    char t = s[i];
    s[i] = s[n - 1 - i];
    s[n - 1 - i] = t;
  }
  return s;
}

void skiem(const char*, char*) {}
