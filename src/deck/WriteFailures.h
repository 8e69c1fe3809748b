#pragma once

#include <QString>

// Telling the learner of a file that could not be written, and saying what
// became of it, as it stands after the failure.

// "The file has been left as it was.", or that it has not been made, or that
// its folder does not exist (a folder deleted while the deck was open).
QString WriteFailureOutcome(const QString& file);

// Shows "<what> could not be written to <file>." and the outcome (caption
// "Save Error"), and keeps the file as the session's FailedWriteFile.
void ReportWriteFailure(const QString& what, const QString& file);

// Tells the learner that the program settings file could not be written, and
// that the program-wide settings of this run are therefore not kept.
void ReportSettingsNotKept(const QString& file);
