#pragma once

#include <QString>

namespace platform {
class IniDocument;
}

// Compiled study (.qzz) and test (.qzt) archives: unpacking one into the
// shared temporary folder (UnpackCompiledFile, DeckLoad.h), signing a student
// into a test and reading the test's options. The test's values live in the
// deck session (TestName, TestStudentID, ResultDirectory, ...).

// The dialogs the unpacking shows through the prompt interface. Both answer
// DialogAccepted for OK.
inline const QString GetPassDialog = QStringLiteral("TFGetPass");
inline const QString GetPassCaptionArg = QStringLiteral("Caption");
inline const QString GetPassLabelArg = QStringLiteral("Label");
inline const QString GetPassPasswordValue = QStringLiteral("Password");

inline const QString TestIDDialog = QStringLiteral("TFTestID");
inline const QString TestIDFirstNameValue = QStringLiteral("FirstName");
inline const QString TestIDLastNameValue = QStringLiteral("LastName");
inline const QString TestIDStudentIDValue = QStringLiteral("StudentID");

inline constexpr int DialogAccepted = 1;

// The password of every archive the program opens and writes: the program
// setting "ArchivePassword", or its built-in value when that is empty.
QString ArchivePassword();

// SharedFolder + "\TEMP\QV".
QString UnpackFolder();

// The options of a test's configuration file (section "Test Options"). A
// value that is not a number or out of its range reads as the default, told on
// standard error for whoever made the test; it never stops the learner's test.
struct TTestOptions {
    QString TestName = QStringLiteral("NoName Test");
    QString Message = QStringLiteral("No Message");
    QString ResultDirectory;
    int TimeLimitEnabled = 0;
    int TimeLimit = 1; // minutes
    int OnePassTest = 0;
    int OldStyleQZR = 1;
};
TTestOptions ReadTestOptions(const platform::IniDocument& config);

// The introductory message as shown: "^" starts a new line and "#$%#$%"
// stands for "^"; at most 1000 characters of it are used.
QString IntroductoryText(const QString& message);

// What a Student ID may not hold, since it becomes part of file names.
inline const QString StudentIDCharactersMessage
    = QStringLiteral("Please enter a Student ID without \\ / : * ? \" < > | or control characters, not beginning with a dot or "
                     "ending with a blank");

// Empty when the names and the ID will do; else the message that keeps the
// sign-in dialog open. The ID becomes a file name: eight characters that any
// file name can hold (winpath::isPortableNamePart).
QString CheckSignIn(const QString& firstName, const QString& lastName, const QString& studentID);

// The result archive of the open test: ResultDirectory when that folder
// exists, else the folder of DataFile, and the Student ID in upper case + ".QZR".
QString ResultFilePath();
