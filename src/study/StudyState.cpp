/*
 * Holds the single shared study state; ResetStudy overwrites it with defaults.
 */
#include "study/StudyState.h"

namespace {

TStudyState& instance()
{
    static TStudyState state;
    return state;
}

} // namespace

TStudyState& Study()
{
    return instance();
}

void ResetStudy()
{
    instance() = TStudyState{};
}
