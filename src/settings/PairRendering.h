#pragma once

namespace rvf {
class Document;
}

// One pair's question, answer or both as a rich document, for the clipboard
// and for printing. Each loads the pair's sides into CurrentPair (the last one
// loaded stays there), appends the choices or the right answers to the loaded
// side's text cell and copies the result into target, which is cleared first.
// The study windows are not redisplayed.

// The question text, then its choices numbered "1. " to "6. " (none for a
// true/false or yes/no pair).
void RenderQuestion(int pairNo, rvf::Document& target);
// The answer text, then the right choice ("The correct answer is:") or every
// fill-in answer, numbered.
void RenderAnswer(int pairNo, rvf::Document& target);
// The question rendering, a separator line, then the answer rendering.
void RenderBoth(int pairNo, rvf::Document& target);
