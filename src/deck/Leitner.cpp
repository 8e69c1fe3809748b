#include "deck/Leitner.h"

#include <cmath>
#include <limits>

std::array<int, 10> ComputeBoxIntervals(int I, int R)
{
    std::array<int, 10> intervals{};
    intervals[2] = I;
    const double ratio = R / 10.0;
    double power = 1.0;
    for (int box = 3; box <= 9; ++box) {
        power *= ratio; // repeated multiplication, as the stored intervals were computed
        const double days = std::nearbyint(I * power); // the default rounding mode: halves to even
        intervals[size_t(box)] = days >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
            : days <= double(std::numeric_limits<int>::min())                    ? std::numeric_limits<int>::min()
                                                                                 : int(days);
    }
    return intervals;
}
