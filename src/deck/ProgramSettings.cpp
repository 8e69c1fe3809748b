/*
 * Keeps one program-wide settings object, made on first use; ResetProgramSettings puts every
 * member back to its default.
 */
#include "deck/ProgramSettings.h"

namespace {
TProgramSettings& instance()
{
    static TProgramSettings settings;
    return settings;
}
} // namespace

TProgramSettings& ProgramSettings()
{
    return instance();
}

void ResetProgramSettings()
{
    instance() = TProgramSettings{};
}
