#pragma once

#include <QString>

// A file of the source tree, such as an example deck or a test's data file.
// The tree's root comes from the build, so tests find their data wherever
// the build folder is and however the compiler was called.
inline QString SourceTreePath(const QString& relative)
{
    return QStringLiteral(QV_SOURCE_ROOT "/") + relative;
}
