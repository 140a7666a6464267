// Number, date, digit-pattern and symbol stages. The number, date,
// digit-pattern and symbol stages fill these in; until then the rules that
// select them leave the text unchanged.
#include "textnorm/stages.h"

void applyNumbersRule(stringWithLetterPosition&, int, int) {}

void applyDateRule(stringWithLetterPosition&, const std::string&) {}

void applyTimeRule(stringWithLetterPosition&, const std::string&) {}

void applyDigitsPatternRule(stringWithLetterPosition&, const std::string&, const std::string&) {}

void applyReadByLetterRule(stringWithLetterPosition&, const std::string&, const std::string&, int) {}
