/*
 * Formats teleprompter values through one rounding helper, which takes halves away from zero: 40.5
 * reads "41", 0.825 about "83%".
 */
#include "features/content/recording/presentation/preference_texts.h"

#include <cmath>

namespace preference_texts {

QString whole(double value)
{
    return QString::number(std::lround(value));
}

QString speed(double pixelsPerSecond)
{
    return whole(pixelsPerSecond) + QStringLiteral(" px/s");
}

QString percent(double fraction)
{
    return whole(fraction * 100) + u'%';
}

} // namespace preference_texts
