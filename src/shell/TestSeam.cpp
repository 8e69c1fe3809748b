/*
 * One function-local TTestSeam; ResetTestSeam returns it to its defaults by assigning a freshly
 * built one.
 */
#include "shell/TestSeam.h"

namespace {

TTestSeam& instance()
{
    static TTestSeam seam;
    return seam;
}

} // namespace

TTestSeam& TestSeam()
{
    return instance();
}

void ResetTestSeam()
{
    instance() = TTestSeam{};
}
