#pragma once

#include <QString>

// Product texts, fixed for the whole run.
inline const QString ProductTitle = QStringLiteral("Quorvane ") + QStringLiteral("Vindale ") + QStringLiteral("v12.0");
inline const QString ProgramVersionSuffix = QStringLiteral("0.03");
inline const QString ApplicationTitle = QStringLiteral("Quorvane Vindale");
