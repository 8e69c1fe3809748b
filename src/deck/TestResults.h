#pragma once

#include <QByteArray>

// The result archive of a test, written when the test's question window
// closes: STUDENTID.QZR (ResultFilePath) holding "RESULT.QZR" (text, when
// "OldStyleQZR" is 1) or "RESULTU.QZR" (a rich document), encrypted with the
// archive password. The document is made in memory, so two students finishing
// together never share a file on the way.

// False after a message when the results could not be stored. When the result
// folder refuses the archive it goes to the test's own folder, with a message
// naming it.
bool WriteTestResults();

// The two result documents, as the archive holds them.
QByteArray TextTestResult();
QByteArray RichTestResult();
