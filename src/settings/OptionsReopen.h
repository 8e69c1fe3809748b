#pragma once

class TFMain;

// Closes the open deck through the close-deck command and opens it again on
// the pair it was on, so that settings that only a load applies take effect.
// Nothing happens when the learner keeps the deck open at the close.
void ReopenDeckOnSamePair(TFMain& main);
