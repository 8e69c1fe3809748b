#pragma once

// What the Leitner dialog does to the open deck's pairs and settings. Each
// acts on the per-pair arrays in memory at once; they reach the .qzd when the
// deck is saved or closed.

// Fewer boxes: "LeitnerBoxes" becomes count, "HighLeitner" no higher, and
// every pair in a higher box moves into box count.
void LowerLeitnerBoxes(int count);

// Every pair into the box.
void PutAllPairsInBox(int box);

// The pairs of box 0 into box 1.
void MovePoolPairsToBoxOne();

// Moves up to wanted pairs of the pool (box 0) to box 1, in creation order or
// at random by "Bin0TransferMode": the pool is that of Leitner mode over the
// entire file, whatever the mode and range in force.
struct TPoolTransfer {
    int Moved = 0;
    bool Lowered = false; // the pool held fewer pairs than wanted
};
TPoolTransfer TransferFromPool(int wanted);

// Every pair's last-viewed date, and with it its due date, moves by days.
void ShiftDueDates(int days);
