/*
 * Holds the one seam the study windows share; a reset empties every hook at once.
 */
#include "study/AnswerSeam.h"

namespace {

TAnswerWindowSeam& instance()
{
    static TAnswerWindowSeam seam;
    return seam;
}

} // namespace

TAnswerWindowSeam& AnswerWindowSeam()
{
    return instance();
}

void ResetAnswerWindowSeam()
{
    instance() = TAnswerWindowSeam{};
}
