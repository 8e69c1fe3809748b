#pragma once

#include <QString>

// The program's shuffled random generator: a table of 197 reals refreshed from
// the run-time generator. Reseed 1 seeds the run-time generator and refills the
// table first; the picker passes ReseedRandom so that only its first draw after
// a deck is opened does so.
int RandomBelow(int N, int Reseed);

// count random symbols: kind 1 digits (never starting with "0"), kind 2 letters
// of both cases, kind 3 digits and letters. Pair identifiers are RandomString(8, 1).
QString RandomString(int count, int kind);
